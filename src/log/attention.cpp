#include "log/attention.h"

namespace {

IAttentionWindow* g_window = nullptr;

} // namespace

IAttentionWindow* AttentionWindow()
{
    return g_window;
}

void SetAttentionWindow(IAttentionWindow* window)
{
    g_window = window;
}

void ShowBalloon(ItemId item, const QString& title, const QString& text)
{
    if (g_window)
        g_window->ShowBalloon(item, title, text);
}

void FlashMainWindow()
{
    if (g_window)
        g_window->Flash();
}
