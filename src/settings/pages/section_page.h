#pragma once

#include "app/keys/hot_key_edit.h"
#include "settings/pages/field_form_page.h"
#include "settings/sheet/integer_edit.h"
#include "settings/sheet/property_tree.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <span>

// One field of a page and the member of the section it edits.
template <typename Section> struct CFieldRow
{
    CFieldShape shape;
    int Section::*number = nullptr;
    QString Section::*text = nullptr;
    QStringList Section::*lines = nullptr;
};

template <typename S> CFieldRow<S> CheckRow(int id, const char16_t* text, int S::*member)
{
    return {{EFieldKind::Check, id, text}, member};
}
template <typename S>
CFieldRow<S> IntegerRow(int id, const char16_t* label, int S::*member, int minimum, int maximum,
                        const char16_t* unit = nullptr)
{
    return {{EFieldKind::Integer, id, label, minimum, maximum, 0, nullptr, unit}, member};
}
template <typename S> CFieldRow<S> ComboRow(int id, const char16_t* label, int S::*member, unsigned choices)
{
    return {{EFieldKind::Combo, id, label, 0, 0, choices}, member};
}
template <typename S> CFieldRow<S> RadioRow(int firstId, const char16_t* title, const char16_t* options, int S::*member)
{
    return {{EFieldKind::Radio, firstId, title, 0, 0, 0, options}, member};
}
template <typename S> CFieldRow<S> HotKeyRow(int id, const char16_t* label, int S::*member)
{
    return {{EFieldKind::HotKey, id, label}, member};
}
template <typename S> CFieldRow<S> TextRow(int id, const char16_t* label, QString S::*member, int maxLength)
{
    return {{EFieldKind::Text, id, label, 0, maxLength}, nullptr, member};
}
template <typename S> CFieldRow<S> FolderRow(int id, const char16_t* label, QString S::*member, int maxLength)
{
    return {{EFieldKind::Folder, id, label, 0, maxLength}, nullptr, member};
}
template <typename S> CFieldRow<S> LinesRow(int id, const char16_t* label, QStringList S::*member)
{
    return {{EFieldKind::Lines, id, label}, nullptr, nullptr, member};
}

// A page that edits a copy of one settings section through its fields: the copy is made when the page
// is made, the fields are checked in their order (stopping at the first that fails) and the copy goes
// back into the section only on Apply.
template <typename Section> class CSectionPage : public CFieldFormPage
{
public:
    CSectionPage(int dialogId, const QString& caption, Section& target, std::vector<CFieldRow<Section>> rows,
                 const CPageServices& services, EFieldErrorStyle style)
        : CFieldFormPage(dialogId, caption, services, style), m_target(target), m_rows(std::move(rows))
    {
        std::vector<CFieldShape> shapes;
        for (const auto& row : m_rows)
            shapes.push_back(row.shape);
        BuildFields(shapes);
    }

    void Initialize() override
    {
        m_copy = m_target;
        Normalize(m_copy);
        for (size_t i = 0; i < m_rows.size(); ++i)
            Put(i);
    }

    bool Validate() override
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (!Take(i))
                return false;
        Normalize(m_copy);
        return true;
    }

    void Apply() override { m_target = m_copy; }

protected:
    // Brings the copy into the form the page shows and stores (nothing by default).
    virtual void Normalize(Section& /*copy*/) {}
    const Section& Copy() const { return m_copy; }

private:
    void Put(size_t i)
    {
        const CFieldRow<Section>& row = m_rows[i];
        QWidget* control = Control(i);
        switch (row.shape.kind) {
        case EFieldKind::Check:
            PutCheck(static_cast<QAbstractButton*>(control), m_copy.*row.number);
            break;
        case EFieldKind::Integer:
            PutInteger(static_cast<CIntegerEdit*>(control), m_copy.*row.number);
            break;
        case EFieldKind::Combo:
            PutComboIndex(static_cast<QComboBox*>(control), m_copy.*row.number);
            break;
        case EFieldKind::Radio:
            PutRadio(RadioGroup(i), m_copy.*row.number);
            break;
        case EFieldKind::HotKey:
            static_cast<CHotKeyEdit*>(control)->SetKeyCode(m_copy.*row.number);
            break;
        case EFieldKind::Text:
        case EFieldKind::Folder:
            static_cast<QLineEdit*>(control)->setText(m_copy.*row.text);
            break;
        case EFieldKind::Lines:
            PutLines(static_cast<QPlainTextEdit*>(control), m_copy.*row.lines);
            break;
        }
    }

    bool Take(size_t i)
    {
        const CFieldRow<Section>& row = m_rows[i];
        QWidget* control = Control(i);
        switch (row.shape.kind) {
        case EFieldKind::Check:
            m_copy.*row.number = TakeCheck(static_cast<QAbstractButton*>(control));
            return true;
        case EFieldKind::Integer:
            return TakeInteger(Errors(), static_cast<CIntegerEdit*>(control), m_copy.*row.number);
        case EFieldKind::Combo:
            return TakeComboIndex(Errors(), static_cast<QComboBox*>(control), m_copy.*row.number);
        case EFieldKind::Radio:
            m_copy.*row.number = TakeRadio(RadioGroup(i));
            return true;
        case EFieldKind::HotKey:
            m_copy.*row.number = static_cast<CHotKeyEdit*>(control)->KeyCode();
            return true;
        case EFieldKind::Text:
        case EFieldKind::Folder:
            m_copy.*row.text = static_cast<QLineEdit*>(control)->text();
            return true;
        case EFieldKind::Lines:
            m_copy.*row.lines = TakeLines(static_cast<QPlainTextEdit*>(control));
            return true;
        }
        return true;
    }

    Section& m_target;
    Section m_copy{};
    std::vector<CFieldRow<Section>> m_rows;
};

// The sheet page of a section that is nothing but its rows; the sheet makes the page from the same rows
// each time it asks for it.
template <typename Section>
CSheetPage SectionSheetPage(int dialogId, const QString& caption, Section& target, std::vector<CFieldRow<Section>> rows,
                            const CPageServices& services, EFieldErrorStyle style)
{
    return {caption, [dialogId, caption, &target, rows = std::move(rows), services, style] {
                return std::make_unique<CSectionPage<Section>>(dialogId, caption, target, rows, services, style);
            }};
}
