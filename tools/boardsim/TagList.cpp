/*
 * Turns the text of the tags option into lists of ZRP and ISO 18000-6A tags. The text is cut at
 * commas, and each item is cut at colons into a kind, its hex digits and an optional channel.
 * ParseHex checks the digit count and the digit set before converting. One bad item rejects the
 * whole text, and DefaultTags builds its list by running a fixed text through the same parser.
 */
#include "TagList.h"

#include <sstream>

namespace boardsim {
namespace {

// Parses exactly 2 * N hexadecimal digits into N bytes.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> ParseHex(const std::string& digits) {
    if (digits.size() != 2 * N) return std::nullopt;
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::string pair = digits.substr(2 * i, 2);
        // Checked before stoi, which would accept a sign or a leading space and stop at the first
        // bad character, so " 1" or "+1" would otherwise pass.
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16));
    }
    return bytes;
}

}  // namespace

std::optional<TagList> ParseTagList(const std::string& text) {
    TagList tags;
    if (text == "none") return tags;
    // getline yields no item after a final comma, so "zrp:0123456789AB," would otherwise parse as
    // one tag; an empty item in the middle still fails as an unknown kind.
    if (text.empty() || text.back() == ',') return std::nullopt;  // an empty last item
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        std::istringstream fields(item);
        std::string kind, digits, channelText;
        std::getline(fields, kind, ':');
        std::getline(fields, digits, ':');
        std::getline(fields, channelText);
        if (!channelText.empty() && channelText != "I" && channelText != "Q") return std::nullopt;
        const Channel channel = channelText == "Q" ? Channel::Q : Channel::I;
        if (kind == "zrp") {
            const auto uid = ParseHex<6>(digits);
            if (!uid) return std::nullopt;
            tags.zrp.emplace_back(*uid, channel);
        } else if (kind == "isoa") {
            const auto uid = ParseHex<5>(digits);
            if (!uid) return std::nullopt;
            tags.isoa.push_back(IsoATag{*uid, channel});
        } else {
            return std::nullopt;
        }
    }
    if (tags.zrp.empty() && tags.isoa.empty()) return std::nullopt;
    return tags;
}

TagList DefaultTags() {
    return *ParseTagList("zrp:0123456789AB,zrp:3A5F00C0FFEE:Q,zrp:111122223333,isoa:0102030405,isoa:A0B0C0D0E0:Q");
}

}  // namespace boardsim
