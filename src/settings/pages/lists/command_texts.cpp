#include "settings/pages/lists/command_texts.h"

#include "app/frame/menus/main_menu_table.h"

#include <QRegularExpression>

namespace {

QString PlainMenuText(const char16_t* text)
{
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)$"));
    QString plain = QString::fromUtf16(text);
    if (plain.endsWith(QStringLiteral("...")))
        plain.chop(3);
    plain.remove(mnemonic);
    plain.remove(QLatin1Char('&'));
    return plain.trimmed();
}

} // namespace

QString CommandText(unsigned commandId)
{
    QString subMenu;
    for (const CMainMenuRow& row : MainMenuRows()) {
        if (row.depth == 1 && row.id == 0)
            subMenu = PlainMenuText(row.text);
        if (row.id != commandId)
            continue;
        const QString text = PlainMenuText(row.text);
        return row.depth == 2 && !subMenu.isEmpty() ? subMenu + QStringLiteral(" - ") + text : text;
    }
    return QString();
}
