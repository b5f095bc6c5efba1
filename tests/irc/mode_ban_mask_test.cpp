#include "irc/protocol/ban_mask.h"

#include <gtest/gtest.h>

namespace {

struct BanMaskCase
{
    const char16_t* address;
    const char16_t* mask;
};

class BanMaskDefaults : public ::testing::TestWithParam<BanMaskCase>
{
};

TEST_P(BanMaskDefaults, MasksNickUserAndHost)
{
    const CBanMaskOptions defaults;
    EXPECT_EQ(MakeBanMask(QStringView(GetParam().address), defaults), QString::fromUtf16(GetParam().mask));
}

INSTANTIATE_TEST_SUITE_P(Table, BanMaskDefaults,
                         ::testing::Values(
                             // A numbered nick, a "~user", and a dial-up host whose first label holds digits.
                             BanMaskCase{u"nick_12!~user@p5-12.a.b", u"nick*!*user@p*-*.a.b"},
                             // An IPv4 address loses its last number only.
                             BanMaskCase{u"a!b@192.168.0.10", u"a*!*b@192.168.0.*"},
                             // A first label without digits becomes "*.".
                             BanMaskCase{u"x!y@host.a.b", u"x*!*y@*.a.b"},
                             BanMaskCase{u"n!+=-^~u@h12.example", u"n*!*u@h*.example"},
                             // Missing parts stay empty.
                             BanMaskCase{u"solo", u"solo*!*@"}, BanMaskCase{u"n@host.example", u"n*!*@*.example"},
                             BanMaskCase{u"123!u@h", u"*!*u@h"}));

TEST(BanMask, OptionsChangeTheParts)
{
    CBanMaskOptions options;
    options.autoMasking = false;
    EXPECT_EQ(MakeBanMask(u"nick_12!~user@p5-12.a.b", options), u"nick_12!~user@p5-12.a.b");
    options = {};
    options.maskNick = true;
    options.maskLoginId = true;
    options.maskHost = false;
    EXPECT_EQ(MakeBanMask(u"nick_12!~user@p5-12.a.b", options), u"*!*@p5-12.a.b");
}

} // namespace
