#include "settings/theme/theme_sheet_pages.h"

#include "settings/theme/format_theme_page.h"
#include "settings/theme/input_theme_page.h"
#include "settings/theme/log_theme_page.h"
#include "settings/theme/server_theme_page.h"
#include "settings/theme/theme_file_page.h"
#include "settings/theme/user_theme_page.h"

#include <QPointer>

#include <memory>

namespace {

// The pages made with the sheet, as the theme file page reaches them.
struct CThemePageLinks
{
    QPointer<CLogThemePage> logView;
    QPointer<CInputThemePage> inputBar;
    QPointer<CServerThemePage> channelList;
    QPointer<CUserThemePage> userList;
    QPointer<CFormatThemePage> format;

    CThemeWorkingCopies Copies() const
    {
        CThemeWorkingCopies copies;
        if (!logView || !inputBar || !channelList || !userList || !format)
            return copies;
        copies.logView = &logView->WorkingCopy();
        copies.logViewPage = logView.data();
        copies.inputBar = &inputBar->WorkingCopy();
        copies.inputBarPage = inputBar.data();
        copies.channelList = &channelList->WorkingCopy();
        copies.channelListPage = channelList.data();
        copies.userList = &userList->WorkingCopy();
        copies.userListPage = userList.data();
        copies.format = &format->WorkingCopy();
        copies.formatPage = format.data();
        return copies;
    }
};

template <typename Page> CSheetPage MadeWithSheet(const QString& caption, CThemePageServices& services,
                                                  QPointer<Page> CThemePageLinks::*slot,
                                                  const std::shared_ptr<CThemePageLinks>& links)
{
    return CSheetPage{caption,
                      [&services, slot, links]() -> std::unique_ptr<CPropertyPage> {
                          auto page = std::make_unique<Page>(services);
                          (*links).*slot = page.get();
                          return page;
                      },
                      true};
}

} // namespace

std::vector<CSheetPage> MakeThemeSheetPages(CThemePageServices& services)
{
    auto links = std::make_shared<CThemePageLinks>();
    std::vector<CSheetPage> pages;
    pages.push_back(CSheetPage{QStringLiteral("表示テーマ"),
                               [&services, links]() -> std::unique_ptr<CPropertyPage> {
                                   return std::make_unique<CThemePage>(services, [links] { return links->Copies(); });
                               },
                               false});
    pages.push_back(MadeWithSheet(QStringLiteral("表示テーマ\\ログ表示"), services, &CThemePageLinks::logView, links));
    pages.push_back(MadeWithSheet(QStringLiteral("表示テーマ\\入力バー"), services, &CThemePageLinks::inputBar, links));
    pages.push_back(
        MadeWithSheet(QStringLiteral("表示テーマ\\チャンネルリスト"), services, &CThemePageLinks::channelList, links));
    pages.push_back(
        MadeWithSheet(QStringLiteral("表示テーマ\\ユーザーリスト"), services, &CThemePageLinks::userList, links));
    pages.push_back(MadeWithSheet(QStringLiteral("表示テーマ\\メッセージ"), services, &CThemePageLinks::format, links));
    return pages;
}
