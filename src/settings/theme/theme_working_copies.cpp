#include "settings/theme/theme_working_copies.h"

#include "view/theme_page.h"

namespace {

void Refresh(IThemePage* page)
{
    if (page != nullptr)
        page->UpdatePreview();
}

bool WithFontsAndColours(EThemeLoadPart part)
{
    return part != EThemeLoadPart::FormatsOnly;
}

bool WithFormats(EThemeLoadPart part)
{
    return part != EThemeLoadPart::FontsAndColours;
}

} // namespace

void SaveThemeCopies(const QString& path, const CThemeWorkingCopies& copies)
{
    if (!copies.IsComplete())
        return;
    const CTheme theme{*copies.logView, *copies.inputBar, *copies.channelList, *copies.userList, *copies.format};
    SaveTheme(path, theme, true);
}

void LoadThemeCopies(const QString& path, const CThemeWorkingCopies& copies, EThemeLoadPart part)
{
    if (!copies.IsComplete())
        return;
    if (WithFontsAndColours(part)) {
        LoadLogViewTheme(path, *copies.logView, copies.logViewPage);
        LoadInputBarTheme(path, *copies.inputBar, copies.inputBarPage);
        LoadChannelListTheme(path, *copies.channelList, copies.channelListPage);
        LoadUserListTheme(path, *copies.userList, copies.userListPage);
    }
    if (WithFormats(part))
        LoadFormatTheme(path, *copies.format, copies.formatPage);
}

void ResetThemeCopies(const CThemeWorkingCopies& copies, EThemeLoadPart part)
{
    if (!copies.IsComplete())
        return;
    if (WithFontsAndColours(part)) {
        *copies.logView = DefaultLogViewTheme();
        Refresh(copies.logViewPage);
        *copies.inputBar = DefaultInputBarTheme();
        Refresh(copies.inputBarPage);
        *copies.channelList = DefaultChannelListTheme();
        Refresh(copies.channelListPage);
        *copies.userList = DefaultUserListTheme();
        Refresh(copies.userListPage);
    }
    if (WithFormats(part)) {
        // As a page's copy takes a file: the texts, the marks stay.
        const CFormatTheme defaults = DefaultFormatTheme();
        for (size_t record = 0; record < defaults.records.size(); ++record)
            copies.format->records[record].format = defaults.records[record].format;
        Refresh(copies.formatPage);
    }
}
