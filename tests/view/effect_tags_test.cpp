#include "view/main_view/effect_tags.h"

#include <gtest/gtest.h>

namespace {

struct TagCase
{
    QString typed;
    QString converted;
};

class EffectTags : public testing::TestWithParam<TagCase>
{
};

TEST_P(EffectTags, BecomeControlCodes)
{
    EXPECT_EQ(ConvertEffectTags(GetParam().typed), GetParam().converted) << GetParam().typed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, EffectTags,
    testing::Values(TagCase{"<C04,12>hi<C>", "\x03"
                                             "04,12hi\x03"},
                    TagCase{"<C20,18>", "\x03"
                                        "04,02"},
                    TagCase{"<C20>", "\x03"
                                     "20"},
                    TagCase{"<C4>x", "\x03"
                                     "04x"},
                    TagCase{"<B><U>x<S>", "\x02\x1F"
                                          "x\x0F"},
                    TagCase{"<R>", "\x16"},
                    TagCase{"<C-5,3>", "\x03"
                                       "-5,03"},
                    TagCase{"<C+7>", "\x03"
                                     "07"},
                    // Incomplete or unknown tags stay as typed.
                    TagCase{"<C04,12", "<C04,12"}, TagCase{"<C04", "<C04"}, TagCase{"<C123>", "<C123>"},
                    TagCase{"<C04,>", "<C04,>"}, TagCase{"<c04>", "<c04>"}, TagCase{"<b>", "<b>"},
                    TagCase{"a < b", "a < b"}, TagCase{"<<B>", "<\x02"}, TagCase{"<", "<"},
                    // The comma form that fails still completes as a one-number tag only with its ">".
                    TagCase{"<C04,x>", "<C04,x>"},
                    TagCase{"<C04>,12>", "\x03"
                                         "04,12>"}));

} // namespace
