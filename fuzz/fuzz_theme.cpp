// Loads any bytes as a *.theme file, saves the theme into a fresh file and loads it again: the same
// theme. Saving over the original file gives the same theme too. The background image names the file
// held, and names made of the input, give paths inside their folders or none.
//
// Input: one byte of length and that many UTF-16 units of a name, then the file's bytes.
#include "fuzz_support.h"

#include "core/profile_paths.h"
#include "view/theme.h"

#include <QDir>

#include <cstdint>

namespace {

const CProfilePaths& Paths()
{
    static const CProfilePaths paths =
        MakeProfilePaths(QStringLiteral("/home/fuzz/profile"), QStringLiteral("/opt/vesker"));
    return paths;
}

// Empty, or a clean path strictly inside the folder.
void CheckInside(const QString& path, QString folder, const QString& suffix = QString())
{
    if (path.isEmpty())
        return;
    if (folder.endsWith(u'/'))
        folder.chop(1);
    Check(path.startsWith(folder + u'/'));
    Check(path.endsWith(suffix));
    Check(path.size() > folder.size() + 1 + suffix.size());
    Check(QDir::cleanPath(path) == path);
    Check(!path.contains(u'\\'));
}

void CheckNames(const QString& name)
{
    const CProfilePaths& paths = Paths();
    const QString image = ThemeImagePath(name, paths);
    CheckInside(image, name.startsWith(u'*') ? paths.programThemeImageFolder : paths.themeImageFolder);
    const QString file = ThemeFilePath(name, paths);
    CheckInside(file, name.startsWith(u'*') ? paths.programThemeFolder : paths.themeFolder, QStringLiteral(".theme"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    CheckNames(input.Text(64));
    const QByteArray bytes = input.Rest();
    FuzzFolder& folder = FuzzFolder::Get();

    const QString original = folder.Write(QStringLiteral("fuzz.theme"), bytes);
    CTheme loaded = DefaultTheme();
    LoadTheme(original, loaded);
    CheckNames(loaded.logView.mainBackImage);
    CheckNames(loaded.logView.eventBackImage);

    const QString saved = folder.Fresh(QStringLiteral("saved.theme"));
    SaveTheme(saved, loaded);
    IniDropCache(saved);
    CTheme reloaded = DefaultTheme();
    LoadTheme(saved, reloaded);
    Check(reloaded == loaded);

    SaveTheme(original, loaded);
    IniDropCache(original);
    CTheme overwritten = DefaultTheme();
    LoadTheme(original, overwritten);
    Check(overwritten == loaded);
    return 0;
}
