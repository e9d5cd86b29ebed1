#pragma once
// The headless runner's script: one command a line, '#' starts a comment, blank lines are ignored.
// Coordinates are design points (y up), times seconds. Every line is checked before anything runs.
// The commands, their arguments with their ranges and what each does are one table
// (`scriptCommands()`, in Script.cpp): a new command is one entry there.
// Numbers are finite; frames, steps, key codes and a wait's frames are at most 2^31 - 1, seeds below
// 2^64. A number out of its range is an error of its line, like any other.
#include "engine/input/Touch.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class HeadlessRunner;
struct ScriptCommandEntry;

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::vector<double> numbers;              ///< the numeric arguments, parsed
    const ScriptCommandEntry* entry = nullptr; ///< its entry in the table, set by the parser
};

/// One command of the script language.
struct ScriptCommandEntry {
    std::string_view name;
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    /// Checks the arguments beyond their count and fills `numbers`; returns the error, or "" when fine.
    std::string (*check)(ScriptCommand&) = nullptr;
    /// Carries the command out; false with `error` set fails its line.
    bool (*run)(HeadlessRunner&, const ScriptCommand&, std::ostream& out, std::string& error) = nullptr;
};

/// Every command, in the order the README lists them.
std::span<const ScriptCommandEntry> scriptCommands();
const ScriptCommandEntry* findScriptCommand(std::string_view name);

/// The touch phases by their script names ("began", "moved", "ended", "cancelled").
std::string_view touchPhaseName(engine::TouchPhase phase);
std::optional<engine::TouchPhase> touchPhaseNamed(std::string_view name);

/// The most a script may hold: far above any script written by hand, by the tour or by the monkey,
/// and small enough that its parsed commands stay within a few tens of megabytes.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

/// Outside text as a message shows it: at most 60 bytes of it (cut where a character starts), so
/// that a huge token does not make a huge message.
std::string cutForMessage(std::string_view text);
/// The same in quotes, followed by its whole size when it was cut: 'abc...' (50000000 bytes).
std::string quotedInput(std::string_view text);

struct ScriptParse {
    bool ok = false;
    std::vector<ScriptCommand> commands;
    std::string error; ///< "FILE:LINE: what is wrong"
};

/// Both refuse a script of more than kMaxScriptBytes; readScript reads no more than that.
ScriptParse parseScript(const std::string& text, const std::string& nameForErrors);
ScriptParse readScript(const std::string& path);

} // namespace host
