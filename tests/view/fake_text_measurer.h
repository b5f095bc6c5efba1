#pragma once

#include "view/log_view/text_measurer.h"

#include <map>

// Every unit 7 pixels wide (a surrogate pair 14), every font 12 pixels high unless a style is given
// another height; counts its calls, so tests can see whether anything was measured.
class CFakeTextMeasurer final : public ITextMeasurer
{
public:
    static constexpr int kUnitWidth = 7;
    static constexpr int kHeight = 12;

    void SetStyleFonts(std::span<const CThemeFont>) override {}
    int Height(const CRunFont& font) override
    {
        ++calls;
        const auto found = styleHeights.find(font.style);
        return found == styleHeights.end() ? kHeight : found->second;
    }
    double ClusterWidth(const CRunFont&, QStringView cluster) override
    {
        ++calls;
        return double(kUnitWidth * cluster.size());
    }

    std::map<int, int> styleHeights;
    int calls = 0;
};
