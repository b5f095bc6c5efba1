#pragma once

struct CProfilePaths;
class IBeeper;
class IFrameQuestions;
class IThemePickers;
class IUrlOpener;
struct CLogViewSettings;
struct CTheme;

// What the theme pages work with: the running theme they apply into, the folders of theme files and
// images, the choosers, the Yes/No questions, the beep after a load, and the preview views' opener.
struct CThemePageServices
{
    CTheme& running;
    const CProfilePaths& paths;
    const CLogViewSettings& logViewSettings;
    IThemePickers& pickers;
    IFrameQuestions& questions;
    IBeeper& beeper;
    IUrlOpener& urlOpener;
};
