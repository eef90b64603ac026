/*
 * Checks the --tags parser: hex UIDs in either case, an optional channel that defaults to I, and
 * "none" for no tags. Wrong lengths, non-hex digits, unknown channels or kinds, empty text and a
 * trailing comma are refused with no result.
 */
#include "TagList.h"

#include <gtest/gtest.h>

namespace boardsim {
namespace {

TEST(TagListOption, ReadsZrpAndIsoATagsWithTheirChannels) {
    const auto tags = ParseTagList("zrp:0123456789ab,isoa:A0B0C0D0E0:Q,zrp:111122223333:I");
    ASSERT_TRUE(tags);
    ASSERT_EQ(tags->zrp.size(), 2u);
    EXPECT_EQ(tags->zrp[0].uid, (ZrpUid{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}));
    EXPECT_EQ(tags->zrp[0].channel, Channel::I);
    ASSERT_EQ(tags->isoa.size(), 1u);
    EXPECT_EQ(tags->isoa[0].uid, (IsoAUid{0xA0, 0xB0, 0xC0, 0xD0, 0xE0}));
    EXPECT_EQ(tags->isoa[0].channel, Channel::Q);
}

TEST(TagListOption, NoneIsAnEmptyField) {
    const auto tags = ParseTagList("none");
    ASSERT_TRUE(tags);
    EXPECT_TRUE(tags->zrp.empty() && tags->isoa.empty());
}

TEST(TagListOption, RefusesWhatIsNotATagList) {
    for (const char* text : {"", "zrp:0123456789A", "zrp:0123456789ABCD", "isoa:0123456789AB", "zrp:01234567890G",
                             "zrp:0123456789AB:X", "rfid:0123456789AB", "zrp:0123456789AB,"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseTagList(text));
    }
}

}  // namespace
}  // namespace boardsim
