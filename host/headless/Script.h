#pragma once
// The headless runner's script: one command a line, '#' starts a comment, blank lines are ignored.
// Coordinates are design points (y up), times seconds. Every line is checked before anything runs.
//
//   seed N                      seed both random sources
//   wait S                      advance round(S * 60) frames of 1/60 s
//   frames N                    advance N frames
//   tap X Y                     touch began and ended at one point, before the next frame
//   down X Y | move X Y | up X Y  one touch phase, then one frame
//   drag X1 Y1 X2 Y2 [STEPS]    down, STEPS moves (default 10) along the line one frame apart, up
//   touch ID PHASE X Y          finger ID (0..9) began, moved, ended or cancelled, before the next frame
//   key back | key CODE         key released, before the next frame
//   setting KEY bool|float VALUE  the host writes a persistent setting
//   host lack METHOD | host offer METHOD  the host stops or starts offering a static method
//   background | foreground     the app goes to the background or comes back
//   dump                        print the state as one JSON object on one line
//   screenshot FILE.png         write the current frame
//   open SCREEN                 a new scene of the screen class SCREEN, run until it is live
//   global NAME VALUE           set a process-wide variable (a whole number, true or false)
// Numbers are finite; frames, steps, key codes and a wait's frames are at most 2^31 - 1, seeds below
// 2^64. A number out of its range is an error of its line, like any other.
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::vector<double> numbers; ///< the numeric arguments, parsed
};

struct ScriptParse {
    bool ok = false;
    std::vector<ScriptCommand> commands;
    std::string error; ///< "FILE:LINE: what is wrong"
};

ScriptParse parseScript(const std::string& text, const std::string& nameForErrors);
ScriptParse readScript(const std::string& path);

} // namespace host
