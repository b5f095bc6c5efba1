#include "settings/about/about_dlg.h"

#include "app/util/dialog_units.h"
#include "core/version.h"
#include "view/log_view/log_view_widget.h"
#include "view/theme_apply.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Resources of a static library are registered by hand, outside any namespace.
static void InitAboutResources()
{
    Q_INIT_RESOURCE(about);
}

namespace {

QByteArray AboutText()
{
    InitAboutResources();
    QFile file(QStringLiteral(":/settings/about/licences.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString AboutBuildLine(const QString& version)
{
    QString line = QStringLiteral("Vesker バージョン %s  (Qt %1)").arg(QString::fromLatin1(qVersion()));
    line.replace(QStringLiteral("%s"), version);
    return line;
}

QStringList AboutTextLines(const QByteArray& text)
{
    const int end = text.indexOf('\0');
    QString whole = QString::fromUtf8(end < 0 ? text : text.left(end));
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (whole.endsWith(u'\n'))
        whole.chop(1);
    return whole.split(u'\n');
}

CAboutDlg::CAboutDlg(IUrlOpener& urlOpener, IBeeper& beeper, QWidget* parent)
    : QDialog(parent), m_build(new QLabel), m_text(new CIrcView(urlOpener, beeper))
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("About"));
    auto* banner = new QLabel(QStringLiteral("Vesker"));
    banner->setAlignment(Qt::AlignCenter);
    QFont bannerFont = banner->font();
    bannerFont.setPointSizeF(bannerFont.pointSizeF() * 2.2);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    m_build->setObjectName(QStringLiteral("2050"));
    m_build->setAlignment(Qt::AlignCenter);
    m_build->setText(AboutBuildLine(GetFileVersionString()));
    m_text->setObjectName(QStringLiteral("2051"));
    m_text->setFrameShape(QFrame::StyledPanel);
    const QStringList lines = AboutTextLines(AboutText());
    CLogViewAppearance appearance;
    appearance.styleBits = ViewMarkUrls;
    appearance.urlSchemes = {QStringLiteral("http"), QStringLiteral("https")};
    appearance.lineLimit = static_cast<int>(lines.size()) + 1;
    m_text->ApplyAppearance(appearance);
    m_text->SetWrap(true);
    for (const QString& line : lines)
        m_text->AddLine(line);
    m_text->ScrollTo(0, 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(m_build);
    layout->addWidget(m_text, 1);
    layout->addWidget(buttons);
    resize(DialogUnitsToPixels(this, 263, 285));
}
