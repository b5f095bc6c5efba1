#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// A window rectangle as window.ini stores it: four signed 32-bit numbers, 16 bytes little-endian.
struct CWindowRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    QByteArray ToBytes() const;
    // False (and the rectangle unchanged) unless bytes holds exactly 16 bytes.
    bool FromBytes(const QByteArray& bytes);

    bool operator==(const CWindowRect&) const = default;
};

// The dialogs whose place is kept in a section of window.ini of their own.
enum class LayoutWindow
{
    TextEditor,        // [TextEditor], its rectangle written alone
    PublicChannelList, // [PublicChannelList]
    PopupMenuEditor,   // [PopupMenuEditor]
    MacroSelector,     // [MacroSelector], its rectangle written alone
    MacroEditor,       // [MacroEditor]
};

// A dialog's rectangle (all zero until it was saved once) and its list's column widths.
struct CWindowLayout
{
    CWindowRect rectangle;
    std::vector<int> columnWidths; // "ColumnWidth.%d"

    bool operator==(const CWindowLayout&) const = default;
};

const char16_t* WindowLayoutSection(LayoutWindow window);
CWindowLayout DefaultWindowLayout(LayoutWindow window);

// Reads with the current values as defaults: a missing or damaged value leaves them in place.
void LoadWindowLayout(const QString& path, LayoutWindow window, CWindowLayout& layout);
// [TextEditor] and [MacroSelector] write their rectangle at once and keep the section's other keys;
// the others replace their section whole.
void SaveWindowLayout(const QString& path, LayoutWindow window, const CWindowLayout& layout);

// [DccTask]: the transfer window.
struct CDccTaskLayout
{
    CWindowRect rectangle{0, 0, 700, 500};
    int paneSize = 220; // the splitter between the receive and send lists, pixels
    // file name, sender, state, size, speed, time left, address, folder
    std::array<int, 8> recvColumnWidths{200, 100, 100, 170, 70, 70, 180, 200};
    // file name, receiver, state, size, speed, time left, address
    std::array<int, 7> sendColumnWidths{200, 100, 100, 170, 70, 70, 180};

    bool operator==(const CDccTaskLayout&) const = default;
};

void LoadDccTaskLayout(const QString& path, CDccTaskLayout& layout);
void SaveDccTaskLayout(const QString& path, const CDccTaskLayout& layout);
