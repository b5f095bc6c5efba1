#include "settings/sheet/integer_edit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

bool ParseFieldInteger(const QString& text, int& value)
{
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok, 10);
    if (ok)
        value = parsed;
    return ok;
}

CIntegerEdit::CIntegerEdit(QWidget* parent) : QWidget(parent)
{
    m_edit = new QLineEdit;
    m_edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_up = new QToolButton;
    m_down = new QToolButton;
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { StepBy(-1); });
    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit, 1);
    layout->addLayout(arrows);
    setFocusProxy(m_edit);
}

void CIntegerEdit::SetRange(int minimum, int maximum)
{
    m_minimum = std::min(minimum, maximum);
    m_maximum = std::max(minimum, maximum);
}

void CIntegerEdit::SetValue(int value)
{
    m_edit->setText(QString::number(value));
}

QString CIntegerEdit::Text() const
{
    return m_edit->text();
}

void CIntegerEdit::SetText(const QString& text)
{
    m_edit->setText(text);
}

void CIntegerEdit::StepBy(int steps)
{
    int value = m_minimum;
    if (ParseFieldInteger(Text(), value))
        value = static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + steps, m_minimum, m_maximum));
    else
        value = m_minimum;
    SetValue(value);
}

CIntegerEdit* MakeIntegerField(int id, int minimum, int maximum)
{
    auto* field = new CIntegerEdit;
    field->setObjectName(QString::number(id));
    field->Edit()->setObjectName(QString::number(id) + QStringLiteral(".edit"));
    field->SetRange(minimum, maximum);
    // As wide as its longest number and a little more, so that a row reads "120 秒毎", not a long bar.
    const qsizetype digits = std::max(QString::number(minimum).size(), QString::number(maximum).size());
    field->Edit()->setFixedWidth(field->Edit()->fontMetrics().horizontalAdvance(QString(digits + 2, u'0')) + 12);
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return field;
}
