#include "app/docking/dock_layout_store.h"

#include "platform/ini_file.h"
#include "platform/wide_format.h"

#include <QStringList>

#include <cstdint>

namespace {

const QString kFloatWindow = QStringLiteral("FloatWindow");
const QString kStyle = QStringLiteral("Style");
const QString kWidth = QStringLiteral("Width");

QString ContainerSection(int number)
{
    return FormatString(u"DockWindow.%02d", number);
}

QString PaneKey(int number, const char16_t* name)
{
    return FormatString(u"Window.%02d.%s", number, name);
}

std::optional<int> ReadOptionalInt(const QString& section, const QString& key, const QString& path)
{
    if (IniReadString(section, key, QString(), path).isEmpty())
        return std::nullopt;
    return IniGetInt(section, key, 0, path);
}

std::vector<CDockPaneEntry> ReadPanes(const QString& section, bool floating, const QString& path)
{
    std::vector<CDockPaneEntry> panes;
    for (int number = 0;; ++number) {
        CDockPaneEntry entry;
        entry.index = IniGetInt(section, PaneKey(number, u"Index"), -1, path);
        if (entry.index == -1)
            break;
        entry.style = ReadOptionalInt(section, PaneKey(number, u"Style"), path);
        entry.dockSize = ReadOptionalInt(section, PaneKey(number, u"DockSize"), path);
        entry.floatSize = ReadOptionalInt(section, PaneKey(number, u"FloatSize"), path);
        if (floating)
            entry.floatPos = ReadOptionalInt(section, PaneKey(number, u"FloatPos"), path);
        panes.push_back(entry);
    }
    return panes;
}

void AppendPane(QStringList& lines, int number, const CDockPaneEntry& pane, bool floating)
{
    lines << FormatString(u"Window.%02d.%s=%d", number, u"Index", pane.index);
    lines << FormatString(u"Window.%02d.%s=0x%08x", number, u"Style", pane.style.value_or(0));
    lines << FormatString(u"Window.%02d.%s=0x%08x", number, u"DockSize", pane.dockSize.value_or(0));
    lines << FormatString(u"Window.%02d.%s=0x%08x", number, u"FloatSize", pane.floatSize.value_or(0));
    if (floating)
        lines << FormatString(u"Window.%02d.%s=0x%08x", number, u"FloatPos", pane.floatPos.value_or(0));
}

} // namespace

int PackHalves(int high, int low)
{
    const std::uint32_t bits = (static_cast<std::uint32_t>(high) << 16) | (static_cast<std::uint32_t>(low) & 0xFFFFu);
    return static_cast<int>(bits);
}

int HighHalf(int value)
{
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(value) >> 16);
}

int LowHalf(int value)
{
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

CDockLayoutFile ReadDockLayoutFile(const QString& path)
{
    CDockLayoutFile layout;
    for (int number = 0;; ++number) {
        const QString section = ContainerSection(number);
        CDockContainerEntry container;
        container.style = IniGetInt(section, kStyle, 0, path);
        if (container.style == 0)
            break;
        container.width = ReadOptionalInt(section, kWidth, path);
        container.panes = ReadPanes(section, false, path);
        layout.containers.push_back(std::move(container));
    }
    layout.floating = ReadPanes(kFloatWindow, true, path);
    return layout;
}

bool WriteDockLayoutFile(const QString& path, const CDockLayoutFile& layout, int paneCount)
{
    bool written = true;
    for (int number = 0; number <= paneCount; ++number)
        written = IniWriteString(ContainerSection(number), QString(), QString(), path) && written;
    written = IniWriteString(kFloatWindow, QString(), QString(), path) && written;
    int number = 0;
    for (const CDockContainerEntry& container : layout.containers) {
        QStringList lines;
        lines << FormatString(u"%s=0x%08x", kStyle, container.style);
        lines << FormatString(u"%s=%d", kWidth, container.width.value_or(0));
        int paneNumber = 0;
        for (const CDockPaneEntry& pane : container.panes)
            AppendPane(lines, paneNumber++, pane, false);
        written = IniWriteSection(ContainerSection(number++), lines, path) && written;
    }
    if (!layout.floating.empty()) {
        QStringList lines;
        int paneNumber = 0;
        for (const CDockPaneEntry& pane : layout.floating)
            AppendPane(lines, paneNumber++, pane, true);
        written = IniWriteSection(kFloatWindow, lines, path) && written;
    }
    return written;
}
