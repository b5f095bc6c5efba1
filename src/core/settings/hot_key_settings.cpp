#include "core/settings/hot_key_settings.h"

#include "core/settings/settings_table.h"

namespace {

constexpr int S = kKeyShift;
constexpr int C = kKeyCtrl;
constexpr int A = kKeyAlt;
constexpr int X = kKeyExtended;

constexpr CCommandKeyRow kRows[kCommandKeyCount] = {
    {32772, u"Server.Connect", A | 'C'},
    {32773, u"Server.Disconnect", A | 'Q'},
    {32774, u"Server.DisconMsg", S | A | 'Q'},
    {32775, u"Server.StopRetry", S | A | 'R'},
    {32776, u"Server.Nickname", A | 'N'},
    {32777, u"Server.Away", A | 'A'},
    {32778, u"Server.AwayMsg", S | A | 'A'},
    {32779, u"Server.PublicChannelList", A | 'L'},
    {32780, u"Server.JoinAll", 0},
    {32781, u"Server.PartAll", 0},
    {32782, u"Server.NewServer", S | A | 'Z'},
    {32784, u"Server.Delete", 0},
    {32785, u"Server.Setup", A | 'Z'},
    {32810, u"Channel.Join", A | 'J'},
    {32811, u"Channel.Part", A | 'P'},
    {32812, u"Channel.PartMsg", S | A | 'P'},
    {32813, u"Channel.Topic", A | 'T'},
    {32814, u"Channel.Mode", A | 'M'},
    {32815, u"Channel.Invite", A | 'I'},
    {32816, u"Channel.BanList", A | 'B'},
    {32817, u"Channel.ExceptList", A | 'E'},
    {32818, u"Channel.InviteList", A | 'V'},
    {32819, u"Channel.ReOpList", A | 'R'},
    {32820, u"Channel.AutoOpList", A | 'O'},
    {32821, u"Channel.OpenLogFolder", 0},
    {32783, u"Channel.NewChannel", S | A | 'X'},
    {32822, u"Channel.Delete", 0},
    {32823, u"Channel.Setup", A | 'X'},
    {32840, u"User.GiveOp", 0},
    {32841, u"User.StripOp", 0},
    {32842, u"User.GiveVoice", 0},
    {32843, u"User.StripVoice", 0},
    {32844, u"User.Kick", 0},
    {32845, u"User.Ban", 0},
    {32846, u"User.CtcpPing", 0},
    {32847, u"User.CtcpTime", 0},
    {32848, u"User.CtcpUserInfo", 0},
    {32849, u"User.CtcpClientInfo", 0},
    {32850, u"User.CtcpVersion", 0},
    {32851, u"User.DccSend", A | 'F'},
    {32852, u"User.DccChat", 0},
    {32853, u"User.AddGroup1", 0},
    {32854, u"User.AddGroup2", 0},
    {32855, u"User.AddGroup3", 0},
    {32856, u"User.AddGroup4", 0},
    {32857, u"User.AddGroup5", 0},
    {32858, u"User.AddGroup6", 0},
    {32859, u"User.Whois", A | 'W'},
    {32860, u"User.Talk", 0},
    {32861, u"User.CopyIp", 0},
    {32880, u"Edit.QuotePaste", C | 'B'},
    {32881, u"Edit.PasteMyIp", A | 'Y'},
    {57632, u"Edit.Clear", C | 'D'},
    {32882, u"Edit.EffectBold", C | S | 'B'},
    {32883, u"Edit.EffectUnderline", C | S | 'U'},
    {32884, u"Edit.EffectRebirth", C | S | 'R'},
    {32885, u"Edit.EffectReset", C | S | 'S'},
    {32887, u"Edit.EffectBar", C | S | 'C'},
    {57636, u"Edit.Find", C | 'F'},
    {32891, u"Edit.FindNext", 0x72},     // F3
    {32892, u"Edit.FindPrev", S | 0x72}, // Shift+F3
    {32893, u"Edit.ClearMainLog", C | 'K'},
    {32894, u"Edit.ClearEventLog", C | 'M'},
    {32895, u"Edit.MultiLine", S | 0x0D}, // Shift+Enter
    {32950, u"Option.General", A | 'S'},
    {32951, u"Option.PopupMenu", 0},
    {32952, u"Option.Macro", 0},
    {32953, u"Option.Group1", 0},
    {32954, u"Option.Group2", 0},
    {32955, u"Option.Group3", 0},
    {32956, u"Option.Group4", 0},
    {32957, u"Option.Group5", 0},
    {32958, u"Option.Group6", 0},
    {32980, u"View.MenuBar", 0x7A}, // F11
    {59392, u"View.ToolBar", 0},
    {59393, u"View.StatusBar", 0},
    {32981, u"View.ChannelList", 0},
    {32982, u"View.UserList", 0},
    {32983, u"View.EventLog", 0x7B}, // F12
    {32984, u"View.DccTask", A | 'D'},
    {32985, u"View.AllLog", 0},
    {32986, u"View.UrlLog", 0},
    {32987, u"View.ProtocolLog", 0},
    {32989, u"View.LockReBar", 0},
    {32990, u"View.Gripper", 0},
    {32988, u"View.Balloon", 0},
    {32991, u"View.TopMost", 0x73},            // F4
    {33011, u"Misc.PrevItem", X | S | 0x26},   // Shift+Up
    {33012, u"Misc.NextItem", X | S | 0x28},   // Shift+Down
    {33013, u"Misc.PrevUnread", X | C | 0x26}, // Ctrl+Up
    {33014, u"Misc.NextUnread", X | C | 0x28}, // Ctrl+Down
    {57670, u"Misc.Help", 0x70},               // F1
};

const QString kHotKey = QStringLiteral("HotKey");

} // namespace

std::span<const CCommandKeyRow, kCommandKeyCount> CommandKeyRows()
{
    return std::span<const CCommandKeyRow, kCommandKeyCount>(kRows);
}

int FindCommandKeyRow(QStringView keyName)
{
    for (int row = 0; row < kCommandKeyCount; ++row)
        if (keyName.compare(QStringView(kRows[row].keyName), Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void LoadHotKeySettings(const QString& path, CHotKeySettings& settings)
{
    for (int row = 0; row < kCommandKeyCount; ++row)
        settings.keys[row] =
            ReadIntSetting(path, kHotKey, QString::fromUtf16(kRows[row].keyName), kRows[row].defaultKey);
}

void SaveHotKeySettings(const QString& path, const CHotKeySettings& settings)
{
    CProfile profile(path);
    for (int row = 0; row < kCommandKeyCount; ++row)
        BatchHexSetting(profile, QString::fromUtf16(kRows[row].keyName), settings.keys[row]);
    profile.FlushSection(kHotKey);
}
