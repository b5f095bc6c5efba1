#include "core/settings/window_layout_settings.h"

#include "core/profile.h"
#include "core/settings/settings_table.h"
#include "platform/ini_file.h"

#include <QtEndian>

#include <initializer_list>

namespace {

struct LayoutDefinition
{
    LayoutWindow window;
    const char16_t* section;
    bool rectangleAlone; // the rectangle is written by itself; the section keeps its other keys
    std::initializer_list<int> columnWidths;
};

const LayoutDefinition kLayouts[] = {
    {LayoutWindow::TextEditor, u"TextEditor", true, {}},
    {LayoutWindow::PublicChannelList, u"PublicChannelList", false, {130, 45, 45, 290}},
    {LayoutWindow::PopupMenuEditor, u"PopupMenuEditor", false, {50, 160, 100, 100, 200}},
    {LayoutWindow::MacroSelector, u"MacroSelector", true, {}},
    {LayoutWindow::MacroEditor, u"MacroEditor", false, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
};

const LayoutDefinition& Definition(LayoutWindow window)
{
    for (const LayoutDefinition& definition : kLayouts)
        if (definition.window == window)
            return definition;
    return kLayouts[0];
}

constexpr int kRectBytes = 16;
const QString kRectangle = QStringLiteral("Rectangle");
const QString kColumnWidth = QStringLiteral("ColumnWidth");
const QString kDccTask = QStringLiteral("DccTask");
const QString kPaneSize = QStringLiteral("PaneSize");
const QString kRecvColumnWidth = QStringLiteral("DccRecv.ColumnWidth");
const QString kSendColumnWidth = QStringLiteral("DccSend.ColumnWidth");

void ReadRectangle(const QString& path, const QString& section, CWindowRect& rect)
{
    QByteArray bytes(kRectBytes, '\0');
    if (IniGetStruct(section, kRectangle, bytes.data(), kRectBytes, path))
        rect.FromBytes(bytes);
}

void BatchRectangle(CProfile& profile, const CWindowRect& rect)
{
    const QByteArray bytes = rect.ToBytes();
    profile.WriteStruct(QString(), kRectangle, bytes.constData(), kRectBytes);
}

template <class Widths>
void ReadWidths(const QString& path, const QString& section, const QString& prefix, Widths& widths)
{
    int index = 0;
    for (int& width : widths)
        width = ReadIntSetting(path, section, SingleDigitKey(prefix, index++), width);
}

template <class Widths> void BatchWidths(CProfile& profile, const QString& prefix, const Widths& widths)
{
    int index = 0;
    for (int width : widths)
        BatchIntSetting(profile, SingleDigitKey(prefix, index++), width);
}

} // namespace

QByteArray CWindowRect::ToBytes() const
{
    QByteArray bytes(kRectBytes, '\0');
    char* data = bytes.data();
    qToLittleEndian<std::int32_t>(left, data);
    qToLittleEndian<std::int32_t>(top, data + 4);
    qToLittleEndian<std::int32_t>(right, data + 8);
    qToLittleEndian<std::int32_t>(bottom, data + 12);
    return bytes;
}

bool CWindowRect::FromBytes(const QByteArray& bytes)
{
    if (bytes.size() != kRectBytes)
        return false;
    const char* data = bytes.constData();
    left = qFromLittleEndian<std::int32_t>(data);
    top = qFromLittleEndian<std::int32_t>(data + 4);
    right = qFromLittleEndian<std::int32_t>(data + 8);
    bottom = qFromLittleEndian<std::int32_t>(data + 12);
    return true;
}

const char16_t* WindowLayoutSection(LayoutWindow window)
{
    return Definition(window).section;
}

CWindowLayout DefaultWindowLayout(LayoutWindow window)
{
    CWindowLayout layout;
    layout.columnWidths.assign(Definition(window).columnWidths);
    return layout;
}

void LoadWindowLayout(const QString& path, LayoutWindow window, CWindowLayout& layout)
{
    const QString section = QString::fromUtf16(WindowLayoutSection(window));
    ReadRectangle(path, section, layout.rectangle);
    ReadWidths(path, section, kColumnWidth, layout.columnWidths);
}

void SaveWindowLayout(const QString& path, LayoutWindow window, const CWindowLayout& layout)
{
    const LayoutDefinition& definition = Definition(window);
    const QString section = QString::fromUtf16(definition.section);
    CProfile profile(path);
    if (definition.rectangleAlone) {
        const QByteArray bytes = layout.rectangle.ToBytes();
        profile.WriteStruct(section, kRectangle, bytes.constData(), kRectBytes);
        return;
    }
    BatchRectangle(profile, layout.rectangle);
    BatchWidths(profile, kColumnWidth, layout.columnWidths);
    profile.FlushSection(section);
}

void LoadDccTaskLayout(const QString& path, CDccTaskLayout& layout)
{
    ReadRectangle(path, kDccTask, layout.rectangle);
    layout.paneSize = ReadIntSetting(path, kDccTask, kPaneSize, layout.paneSize);
    ReadWidths(path, kDccTask, kRecvColumnWidth, layout.recvColumnWidths);
    ReadWidths(path, kDccTask, kSendColumnWidth, layout.sendColumnWidths);
}

void SaveDccTaskLayout(const QString& path, const CDccTaskLayout& layout)
{
    CProfile profile(path);
    BatchRectangle(profile, layout.rectangle);
    BatchIntSetting(profile, kPaneSize, layout.paneSize);
    BatchWidths(profile, kRecvColumnWidth, layout.recvColumnWidths);
    BatchWidths(profile, kSendColumnWidth, layout.sendColumnWidths);
    profile.FlushSection(kDccTask);
}
