#include "app/bars/find_history.h"

bool AddFindHistory(QStringList& history, const QString& text, int limit)
{
    if (text.isEmpty() || history.contains(text) || limit <= 0)
        return false;
    while (history.size() >= limit)
        history.removeFirst();
    history.push_back(text);
    return true;
}
