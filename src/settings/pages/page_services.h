#pragma once

class IBeeper;
class IDdxErrorPresenter;
class IFolderPicker;

// What the pages use to report a field they cannot take and to ask for a folder. Everything named must
// outlive the sheet.
struct CPageServices
{
    IDdxErrorPresenter& errors;
    IBeeper& beeper;
    IFolderPicker& folders;
};
