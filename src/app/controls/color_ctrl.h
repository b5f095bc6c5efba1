#pragma once

#include "app/controls/color_request.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <optional>
#include <type_traits>

// The request kind of a control class.
template <typename T> constexpr ColorRequestKind ColorRequestKindOf()
{
    if constexpr (std::is_base_of_v<QLineEdit, T>)
        return ColorRequestKind::Edit;
    else if constexpr (std::is_base_of_v<QAbstractItemView, T>)
        return ColorRequestKind::ListBox;
    else if constexpr (std::is_base_of_v<QAbstractButton, T>)
        return ColorRequestKind::Button;
    else if constexpr (std::is_base_of_v<QScrollBar, T>)
        return ColorRequestKind::ScrollBar;
    else
        return ColorRequestKind::Static;
}

// A control (an edit or a label) shown in its own text colour, back colour or pattern and font. Colours
// are 0x00BBGGRR; kDefaultColor leaves the system's.
template <typename T> class CColorCtrl : public T
{
public:
    explicit CColorCtrl(ColorRef text = kDefaultColor, ColorRef back = kDefaultColor, QWidget* parent = nullptr)
        : T(parent), m_text(text), m_back(back), m_basePalette(T::palette())
    {
        Apply(false);
    }

    ColorRef TextColor() const { return m_text; }
    ColorRef BackColor() const { return m_back; }

    void SetTextColor(ColorRef color, bool repaint = true)
    {
        m_text = color;
        Apply(repaint);
    }

    void SetBackColor(ColorRef color, bool repaint = true)
    {
        m_back = color;
        Apply(repaint);
    }

    // A null image removes the pattern.
    void SetPattern(const QImage& pattern, bool repaint = true)
    {
        m_pattern = pattern;
        Apply(repaint);
    }

    // None gives the application's default font.
    void SetFont(const std::optional<QFont>& font, bool repaint = true)
    {
        m_font = font;
        T::setFont(font ? *font : QApplication::font());
        if (repaint)
            T::update();
    }

    void SetFontIndirect(const std::optional<QFont>& description, bool repaint = true)
    {
        SetFont(description, repaint);
    }

private:
    void Apply(bool repaint)
    {
        const std::optional<CColorAnswer> answer =
            ResolveColorRequest(ColorRequestKindOf<T>(), m_text, m_back, m_pattern, SystemColorsOf(m_basePalette));
        T::setPalette(ApplyColorAnswer(m_basePalette, answer));
        T::setAutoFillBackground(answer && answer->opaque);
        if (repaint)
            T::update();
    }

    ColorRef m_text;
    ColorRef m_back;
    QImage m_pattern;
    std::optional<QFont> m_font;
    QPalette m_basePalette;
};

using CColorEdit = CColorCtrl<QLineEdit>;
using CColorStatic = CColorCtrl<QLabel>;
