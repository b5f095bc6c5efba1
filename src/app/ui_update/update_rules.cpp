#include "app/ui_update/update_rules.h"

namespace {

constexpr std::uint16_t kEffectReset = 32885;
constexpr std::uint16_t kEffectBackColor = 32889;

constexpr int kManualSort = 3;

} // namespace

bool EffectBarEnabled(std::uint16_t id, bool inputHasSelection, int textColorIndex)
{
    if (id == kEffectReset)
        return !inputHasSelection;
    if (id == kEffectBackColor)
        return textColorIndex != 0;
    return true;
}

CProxyPageControlState ProxyPageControlState(std::uint16_t id, bool useProxyChecked, bool socks5Checked)
{
    CProxyPageControlState state;
    switch (id) {
    case 1044:
        state.enabled = useProxyChecked;
        state.check = socks5Checked ? 0 : 1;
        break;
    case 1045:
        state.enabled = useProxyChecked;
        state.check = socks5Checked ? 1 : 0;
        break;
    case 1041:
    case 1042:
    case 1043:
        state.enabled = useProxyChecked;
        break;
    case 1046:
    case 1047:
        state.enabled = useProxyChecked && socks5Checked;
        break;
    default:
        break;
    }
    return state;
}

bool ChannelPageEnabled(std::uint16_t id, int selectedRow, int rowCount, int sortType)
{
    const bool selected = selectedRow >= 0 && selectedRow < rowCount;
    switch (id) {
    case 1062:
    case 1063:
        return selected;
    case 1064:
        return selected && selectedRow != 0 && sortType == kManualSort;
    case 1065:
        return selected && selectedRow != rowCount - 1 && sortType == kManualSort;
    default:
        return true;
    }
}
