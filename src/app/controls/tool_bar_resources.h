#pragma once

#include <QString>

#include <cstdint>
#include <span>

// A tool bar as the program describes it: the size of one image, and the command of each button in
// order (0 a separator), whose images follow one another in the bitmap of the same id.
struct CToolBarResource
{
    unsigned id;
    int width;
    int height;
    std::span<const std::uint16_t> commands;
};

// Resource ids of tool bars and image strips.
enum ToolBarResourceId : unsigned
{
    kMainToolBarResource = 128,    // the main frame's tool bar
    kDccRecvToolBarResource = 131, // the transfer window's receive list (no image strip)
    kDccSendToolBarResource = 132, // its send list (no image strip)
    kFindBarBitmap = 164,          // next, previous, find
    kEffectBarBitmap = 165,        // bold, underline, reverse, stop, apply, then the 17 colour swatches
};

// The tool bar of an id, or null.
const CToolBarResource* FindToolBarResource(unsigned id);

// The image strip of a bitmap id (a Qt resource path); empty for an unknown id.
QString ToolBarBitmapPath(unsigned id);
