#pragma once

#include <QStringList>

// The lines of one item's log with the position its view had, kept while another item is shown.
struct CLogBuffer
{
    QStringList lines; // oldest first, with their control codes
    int firstVisibleLine = 0;
    int rowInLine = 0;
    bool atBottom = true;
};
