#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage UserListSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CUserListSettings;
    return SectionSheetPage(
        250, QStringLiteral("動作\\ユーザーリスト"), settings.userList,
        {
            ComboRow(1610, u"アイテムのソート方法(&S)", &S::sortType, 61445),
            ComboRow(1611, u"アイテムをダブルクリックした時の動作(&D)", &S::actionOnDoubleClick, 61446),
            CheckRow(1612, u"ユーザーのアドレスを表示する(&A)", &S::showAddress),
            CheckRow(1613, u"水平にドッキングしたときスタイルを変更しない(&H)", &S::noChangeStyle),
            CheckRow(1614, u"IPアドレスのコピー時にDNSを参照する(&L)", &S::dnsLookup),
        },
        services, EFieldErrorStyle::Beep);
}
