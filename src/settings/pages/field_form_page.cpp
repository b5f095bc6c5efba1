#include "settings/pages/field_form_page.h"

#include "app/keys/hot_key_edit.h"
#include "app/util/id_controls.h"
#include "res/string_table.h"
#include "settings/sheet/folder_picker.h"
#include "settings/sheet/integer_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Text(const char16_t* text)
{
    return text != nullptr ? QString::fromUtf16(text) : QString();
}

QString Id(int id)
{
    return QString::number(id);
}

// A field with its label in front and its unit after it, on one line.
QWidget* LabelledLine(QVBoxLayout* layout, const CFieldShape& shape, QWidget* field, QWidget* after = nullptr)
{
    auto* line = new QHBoxLayout;
    if (shape.label != nullptr) {
        auto* label = new QLabel(Text(shape.label));
        label->setBuddy(field);
        line->addWidget(label);
    }
    // A field of its own width (a number) stays beside its label; the others take the line.
    const bool ownWidth = field->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
    line->addWidget(field, ownWidth ? 0 : 1);
    if (after != nullptr)
        line->addWidget(after);
    if (shape.unit != nullptr)
        line->addWidget(new QLabel(Text(shape.unit)));
    if (ownWidth)
        line->addStretch(1);
    layout->addLayout(line);
    return field;
}

} // namespace

CFieldFormPage::CFieldFormPage(int dialogId, const QString& caption, const CPageServices& services,
                               EFieldErrorStyle style)
    : CPropertyPage(dialogId, caption), m_services(services), m_errors{this, services.errors, services.beeper, style}
{
    m_layout = new QVBoxLayout(this);
}

void CFieldFormPage::BuildFields(const std::vector<CFieldShape>& shapes)
{
    for (const CFieldShape& shape : shapes) {
        QList<QAbstractButton*> radios;
        m_controls.push_back(MakeControl(shape, radios));
        m_radios.push_back(radios);
    }
    m_layout->addStretch(1);
}

QWidget* CFieldFormPage::MakeControl(const CFieldShape& shape, QList<QAbstractButton*>& radios)
{
    switch (shape.kind) {
    case EFieldKind::Check: {
        QCheckBox* box = MakeIdCheck(shape.id, Text(shape.label));
        m_layout->addWidget(box);
        return box;
    }
    case EFieldKind::Integer: {
        return LabelledLine(m_layout, shape, MakeIntegerField(shape.id, shape.minimum, shape.maximum));
    }
    case EFieldKind::Combo: {
        auto* combo = new QComboBox;
        combo->setObjectName(Id(shape.id));
        combo->addItems(LoadResourceString(shape.choices).split(QLatin1Char(',')));
        return LabelledLine(m_layout, shape, combo);
    }
    case EFieldKind::Radio: {
        auto* group = new QGroupBox(Text(shape.label));
        auto* column = new QVBoxLayout(group);
        const QStringList texts = Text(shape.options).split(QLatin1Char('|'));
        for (int i = 0; i < texts.size(); ++i) {
            auto* button = new QRadioButton(texts[i]);
            button->setObjectName(Id(shape.id + i));
            column->addWidget(button);
            radios << button;
        }
        m_layout->addWidget(group);
        return group;
    }
    case EFieldKind::HotKey: {
        auto* field = new CHotKeyEdit;
        field->setObjectName(Id(shape.id));
        return LabelledLine(m_layout, shape, field);
    }
    case EFieldKind::Text:
    case EFieldKind::Folder: {
        QLineEdit* field = MakeIdEdit(shape.id, shape.maximum);
        if (shape.kind == EFieldKind::Text)
            return LabelledLine(m_layout, shape, field);
        auto* browse = new QPushButton(QStringLiteral("..."));
        browse->setObjectName(Id(shape.id + 1));
        connect(browse, &QPushButton::clicked, this, [this, field] { BrowseForFolder(m_services.folders, field); });
        return LabelledLine(m_layout, shape, field, browse);
    }
    case EFieldKind::Lines: {
        auto* field = new QPlainTextEdit;
        field->setObjectName(Id(shape.id));
        field->setLineWrapMode(QPlainTextEdit::NoWrap);
        if (shape.label != nullptr) {
            auto* label = new QLabel(Text(shape.label));
            label->setBuddy(field);
            m_layout->addWidget(label);
        }
        m_layout->addWidget(field, 1);
        return field;
    }
    }
    return nullptr;
}
