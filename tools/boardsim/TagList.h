// The program's --tags option: which tags stand in the board's field.
#pragma once

#include "BoardTypes.h"

#include <optional>
#include <string>

namespace boardsim {

struct TagList {
    std::vector<ZrpTag> zrp;
    std::vector<IsoATag> isoa;
};

// A comma-separated list of zrp:<12 hex digits>[:Q] and isoa:<10 hex digits>[:Q] (I channel
// unless :Q), or "none"; nothing when the text is not such a list.
std::optional<TagList> ParseTagList(const std::string& text);

// A few tags, so that a person sees UIDs at once.
TagList DefaultTags();

}  // namespace boardsim
