#include "view/theme.h"

#include "platform/path_combine.h"

CTheme DefaultTheme()
{
    return {DefaultLogViewTheme(), DefaultInputBarTheme(), DefaultChannelListTheme(), DefaultUserListTheme(),
            DefaultFormatTheme()};
}

void LoadTheme(const QString& path, CTheme& theme)
{
    LoadLogViewTheme(path, theme.logView);
    LoadInputBarTheme(path, theme.inputBar);
    LoadChannelListTheme(path, theme.channelList);
    LoadUserListTheme(path, theme.userList);
    LoadFormatTheme(path, theme.format);
}

void SaveTheme(const QString& path, const CTheme& theme, bool formatsFromPage)
{
    SaveLogViewTheme(path, theme.logView);
    SaveInputBarTheme(path, theme.inputBar);
    SaveChannelListTheme(path, theme.channelList);
    SaveUserListTheme(path, theme.userList);
    SaveFormatTheme(path, theme.format, formatsFromPage);
}

QString ThemeFilePath(const QString& name, const CProfilePaths& paths)
{
    const QString base = name.startsWith(u'*') ? PathInsideFolder(paths.programThemeFolder, name.mid(1))
                                               : PathInsideFolder(paths.themeFolder, name);
    return base.isEmpty() ? QString() : base + QStringLiteral(".theme");
}

QString ThemeImagePath(const QString& name, const CProfilePaths& paths)
{
    if (name.isEmpty())
        return QString();
    if (name.startsWith(u'*'))
        return PathInsideFolder(paths.programThemeImageFolder, name.mid(1));
    return PathInsideFolder(paths.themeImageFolder, name);
}
