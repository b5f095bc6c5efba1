#include "app/frame/main_window_state.h"

#include "core/profile.h"
#include "platform/ini_file.h"

#include <QtEndian>

namespace {

const QString kSection = QStringLiteral("MainWindow");
const QString kShowStatusBar = QStringLiteral("ShowStatusBar");
const QString kAlwaysOnTop = QStringLiteral("AlwaysOnTop");
const QString kPlacement = QStringLiteral("Placement");
const QString kNickWidth = QStringLiteral("UserList.ColumnWidth.00");
const QString kAddressWidth = QStringLiteral("UserList.ColumnWidth.01");

} // namespace

QByteArray CWindowPlacement::ToBytes() const
{
    QByteArray bytes(kBytes, '\0');
    char* data = bytes.data();
    qToLittleEndian<std::uint32_t>(kBytes, data);
    qToLittleEndian<std::uint32_t>(flags, data + 4);
    qToLittleEndian<std::int32_t>(showCommand, data + 8);
    qToLittleEndian<std::int32_t>(minX, data + 12);
    qToLittleEndian<std::int32_t>(minY, data + 16);
    qToLittleEndian<std::int32_t>(maxX, data + 20);
    qToLittleEndian<std::int32_t>(maxY, data + 24);
    const QByteArray rect = normal.ToBytes();
    std::copy(rect.begin(), rect.end(), data + 28);
    return bytes;
}

bool CWindowPlacement::FromBytes(const QByteArray& bytes)
{
    if (bytes.size() != kBytes)
        return false;
    const char* data = bytes.constData();
    flags = qFromLittleEndian<std::uint32_t>(data + 4);
    showCommand = qFromLittleEndian<std::int32_t>(data + 8);
    minX = qFromLittleEndian<std::int32_t>(data + 12);
    minY = qFromLittleEndian<std::int32_t>(data + 16);
    maxX = qFromLittleEndian<std::int32_t>(data + 20);
    maxY = qFromLittleEndian<std::int32_t>(data + 24);
    return normal.FromBytes(bytes.mid(28, 16));
}

void LoadMainWindowState(const QString& path, CMainWindowState& state)
{
    state.showStatusBar = IniGetInt(kSection, kShowStatusBar, 1, path) != 0;
    state.alwaysOnTop = IniGetInt(kSection, kAlwaysOnTop, 0, path) != 0;
    QByteArray bytes(CWindowPlacement::kBytes, '\0');
    CWindowPlacement placement;
    if (IniGetStruct(kSection, kPlacement, bytes.data(), CWindowPlacement::kBytes, path) && placement.FromBytes(bytes))
        state.placement = placement;
    else
        state.placement.reset();
    state.nickColumnWidth = IniGetInt(kSection, kNickWidth, 120, path);
    state.addressColumnWidth = IniGetInt(kSection, kAddressWidth, 200, path);
}

void SaveMainWindowState(const QString& path, const CMainWindowState& state)
{
    CProfile profile(path);
    profile.WriteInt(QString(), kShowStatusBar, state.showStatusBar ? 1 : 0);
    profile.WriteInt(QString(), kAlwaysOnTop, state.alwaysOnTop ? 1 : 0);
    if (state.placement) {
        const QByteArray bytes = state.placement->ToBytes();
        profile.WriteStruct(QString(), kPlacement, bytes.constData(), CWindowPlacement::kBytes);
    }
    profile.WriteInt(QString(), kNickWidth, state.nickColumnWidth);
    profile.WriteInt(QString(), kAddressWidth, state.addressColumnWidth);
    profile.FlushSection(kSection);
}

int PlacementShowCommand(int placementShow, int processShow)
{
    return processShow == kShowNormal || processShow == kShowDefault ? placementShow : processShow;
}

QSize DefaultFrameSize(const QSize& available)
{
    return QSize(available.width() * 3 / 4, available.height() * 3 / 4);
}
