#pragma once
#include <map>
#include <optional>
#include <string>

namespace levels {

// Which authored grid a character is read in; each has its own default legend.
enum class Layer { TILES, ACTIVE, BACK };

// Default meanings of the grid characters (documented in docs/levels.md).
// A file's own legend lines are looked up first and override these. A letter
// only names a kind; what the kind is comes from its template record.
class Legend {
public:
    // The layer-text entry for `c` in `layer`, or nothing when no legend knows
    // it. '.' and the tile layer's '#' are handled by the compiler itself.
    static std::optional<std::string> lookup(Layer layer, char c,
                                             const std::map<char, std::string>& fileLegend);
    static const std::map<char, std::string>& defaults(Layer layer);
};

}  // namespace levels
