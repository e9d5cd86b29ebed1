#pragma once
// The asset pack checker an artist runs after swapping the pack: every name of the catalog must be
// present and readable, and the pictures, level data, particle files and recitations must meet
// what the screens rely on (sizes, transparency, piece positions, sound lengths, tap-target sizes).
// The pictures at twice the size (2x/, for sharp screens) must be the 1x pictures' twins: the same
// names, each exactly twice as wide and high.
// It reads the pack and reports; it never changes a file. PNG files are fully decoded, MP3 files
// are checked for an ID3 tag or MPEG frame sync (recitations are also decoded to measure their
// length), property lists are parsed. Other file kinds only have to be readable.
#include "app/AssetCatalog.h"

#include <span>
#include <string>
#include <vector>

namespace asset {

/// One problem with one file of the pack.
struct AssetFault {
    std::string file;     ///< the name within the pack (or the folder itself when it is missing)
    std::string problem;  ///< what is wrong, in words an artist can act on
};

struct AssetReport {
    std::vector<AssetFault> faults;
    std::vector<AssetFault> notes;  ///< worth knowing, not wrong: a picture the generator scaled from an override

    int filesChecked = 0;  ///< distinct files looked at, present or not
    bool ok() const { return faults.empty(); }
};

/// Checks the pack in dir against the catalog and the screens' constraints, then each language's
/// folder: the files it must hold, and the pack as the app sees it in that language.
AssetReport checkAssetPack(const std::string& dir, std::span<const LanguageFiles> languages = languageFiles());
/// One line per fault, "file: problem", then one per note, "file: note: what", then a summary line;
/// each line ends in '\n'.
std::string formatReport(const AssetReport& report);

} // namespace asset
