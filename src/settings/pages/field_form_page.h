#pragma once

#include "settings/pages/page_services.h"
#include "settings/sheet/field_exchange.h"
#include "settings/sheet/property_page.h"

#include <QString>

#include <vector>

class QVBoxLayout;

// The kinds of field a settings page is made of.
enum class EFieldKind
{
    Check,   // check box
    Integer, // line edit with up and down buttons, with a range
    Combo,   // drop-down list filled from a comma-separated string
    Radio,   // group of radio buttons; the member is the checked button's position
    HotKey,  // key field
    Text,    // line edit with a length limit
    Folder,  // line edit with a length limit and a browse button
    Lines,   // multi-line edit, one entry a line
};

// The look of one field: the control id is its objectName (radio buttons take id, id + 1, ...; a
// folder's browse button id + 1). label is the check box's text, the radio group's title or the text in
// front of the field; options the radio buttons' texts separated by "|"; unit the text after an integer.
struct CFieldShape
{
    EFieldKind kind;
    int id;
    const char16_t* label = nullptr;
    int minimum = 0; // integer range; text and folder: the longest text (maximum)
    int maximum = 0;
    unsigned choices = 0; // combo: the string of its items
    const char16_t* options = nullptr;
    const char16_t* unit = nullptr;
};

// A page laid out from its fields, top to bottom, each control reachable by its position in the list.
class CFieldFormPage : public CPropertyPage
{
    Q_OBJECT
public:
    CFieldFormPage(int dialogId, const QString& caption, const CPageServices& services, EFieldErrorStyle style);

protected:
    void BuildFields(const std::vector<CFieldShape>& shapes);
    QWidget* Control(size_t field) const { return m_controls[field]; }
    const QList<QAbstractButton*>& RadioGroup(size_t field) const { return m_radios[field]; }
    QVBoxLayout* Layout() const { return m_layout; }
    const CFieldErrors& Errors() const { return m_errors; }

private:
    QWidget* MakeControl(const CFieldShape& shape, QList<QAbstractButton*>& radios);

    CPageServices m_services;
    CFieldErrors m_errors;
    QVBoxLayout* m_layout;
    std::vector<QWidget*> m_controls;
    std::vector<QList<QAbstractButton*>> m_radios;
};
