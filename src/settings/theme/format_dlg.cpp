#include "settings/theme/format_dlg.h"

#include "view/format_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void PutCheckValue(QCheckBox* box, int value)
{
    box->setEnabled(value != 3);
    box->setChecked(value == 1);
}

} // namespace

CFormatDlg::CFormatDlg(int row, int mainLog, int eventLog, const QString& format, QWidget* parent)
    : QDialog(parent), m_format(new QLineEdit), m_mainLog(new QCheckBox(QStringLiteral("メインログに出力(&M)"))),
      m_eventLog(new QCheckBox(QStringLiteral("全体ログに出力(&A)")))
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("メッセージ書式 - %1").arg(EventFormatLabel(row)));
    m_format->setObjectName(QStringLiteral("1910"));
    m_mainLog->setObjectName(QStringLiteral("1911"));
    m_eventLog->setObjectName(QStringLiteral("1912"));
    m_format->setMaxLength(kMaxFormatUnits);
    m_format->setText(format.left(kMaxFormatUnits));
    m_format->setMinimumWidth(320);
    PutCheckValue(m_mainLog, mainLog);
    PutCheckValue(m_eventLog, eventLog);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_mainLog);
    checks->addWidget(m_eventLog);
    checks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_format);
    layout->addLayout(checks);
    layout->addLayout(buttons);
}

QString CFormatDlg::Format() const
{
    return m_format->text();
}

bool CFormatDlg::ShowMainLog() const
{
    return m_mainLog->isChecked();
}

bool CFormatDlg::ShowEventLog() const
{
    return m_eventLog->isChecked();
}
