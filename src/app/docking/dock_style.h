#pragma once

// Side codes of a docking container (the low five bits of its style) and the answer "float".
enum DockSide : int
{
    kDockLeft = 1,
    kDockTop = 2,
    kDockRight = 4,
    kDockBottom = 8,
    kDockFloat = 16,
};

// Style bits of a pane frame.
enum DockPaneStyle : int
{
    kPaneDockLeft = 1,
    kPaneDockTop = 2,
    kPaneDockRight = 4,
    kPaneDockBottom = 8,
    kPaneMayFloat = 16,
    kPaneCaption = 32,           // the caption band (the gripper)
    kPaneCloseButton = 0x80000,  // a close button in the caption band
    kPaneStyleMask = 0x8003F,    // the bits a pane keeps
    kPaneAllStyles = 0x8003F,
};

// The visible bit of a stored window style.
inline constexpr int kStyleVisible = 0x10000000;
// The side bits of a container style.
inline constexpr int kSideMask = 31;

// Fixed measures of the docking layout, in pixels.
inline constexpr int kDockBar = 5;           // splitter bars
inline constexpr int kDockMinLength = 28;    // least length of a pane, least width of a container
inline constexpr int kDockMaxExtent = 32767; // greatest width or length: the stored halves are 16 bits
inline constexpr int kDockThickness = 170;   // default thickness a pane asks for
inline constexpr int kFloatDefaultSize = 200;
inline constexpr int kCaptionBand = 20;
inline constexpr int kCloseButton = 13;

inline bool IsColumnSide(int side)
{
    return side == kDockLeft || side == kDockRight;
}

inline bool IsDockSide(int side)
{
    return side == kDockLeft || side == kDockTop || side == kDockRight || side == kDockBottom;
}
