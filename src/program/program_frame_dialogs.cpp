#include "program/program_frame_dialogs.h"

#include "app/controls/multiline_dlg.h"
#include "app/frame/main_frame.h"
#include "core/profile_paths.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "macro/editors/macro_edit_dlg.h"
#include "macro/editors/macro_editor_windows.h"
#include "macro/editors/macro_select_dlg.h"
#include "macro/editors/menu_edit_dlg.h"
#include "macro/macro_engine.h"
#include "program/program_dialogs.h"
#include "routing/engine.h"
#include "settings/about/about_dlg.h"
#include "settings/dialogs/channel_dlg.h"
#include "settings/dialogs/message_dlg.h"
#include "settings/dialogs/mode_dlg.h"
#include "settings/dialogs/nickname_dlg.h"
#include "settings/group/group_dlg.h"
#include "settings/pages/plugin_buttons.h"
#include "settings/pages/settings_sheet.h"
#include "settings/server_item/server_item_sheet.h"
#include "settings/sheet/folder_picker.h"
#include "settings/theme/theme_sheet_pages.h"
#include "view/theme.h"

#include <QApplication>
#include <QFileDialog>

CProgramFrameDialogs::CProgramFrameDialogs() = default;

CProgramFrameDialogs::~CProgramFrameDialogs()
{
    Detach();
}

void CProgramFrameDialogs::Attach(const CProgramFrameDialogServices& services)
{
    Detach();
    m_services = std::make_unique<CProgramFrameDialogServices>(services);
    CProgramFrameDialogServices& s = *m_services;
    CServerTree& tree = s.engine.Tree();
    m_groups = std::make_unique<CGroupDialogs>([&s, &tree](int group) {
        CMainFrame& frame = s.frame;
        return new CGroupDlg(
            tree, s.settings, group, [&frame] { frame.OnGroupsChanged(); }, &s.dialogs.ModelessWindows(), &frame);
    });
    m_macroWindows = std::make_unique<CMacroEditorWindows>(
        CMacroEditorContext{s.settings, tree, s.macros.Sets(), s.paths.macroFolder, &s.dialogs.ModelessWindows(),
                            MakeDesktopEditorServices(tree, &s.sounds)},
        &s.frame);
}

void CProgramFrameDialogs::Detach()
{
    // The editors and the group dialogs delete themselves when closed; what is still open goes now.
    if (m_macroWindows) {
        delete m_macroWindows->MacroEditor();
        delete m_macroWindows->MacroSelector();
        delete m_macroWindows->PopupMenuEditor();
    }
    m_macroWindows.reset();
    m_groups.reset();
    m_services.reset();
}

bool CProgramFrameDialogs::Has(FrameDialog) const
{
    return m_services != nullptr;
}

bool CProgramFrameDialogs::IsOpen(FrameDialog dialog, ItemId item, int kind) const
{
    if (!m_services)
        return false;
    CNetworkDialogs& network = m_services->dialogs.Network();
    switch (dialog) {
    case FrameDialog::PublicChannelList:
        return network.FindChannelListDialog(item) != nullptr;
    case FrameDialog::MaskList:
        return network.FindModeMaskDialog(item, kind) != nullptr;
    case FrameDialog::Group:
        return kind >= 0 && kind < kUserGroupCount && !m_openGroups[static_cast<size_t>(kind)].isNull();
    case FrameDialog::PopupMenuEditor:
        return m_macroWindows->PopupMenuEditor() != nullptr;
    case FrameDialog::MacroSelector:
        return m_macroWindows->MacroSelector() != nullptr;
    default:
        return false;
    }
}

QWidget* CProgramFrameDialogs::Frame() const
{
    return &m_services->frame;
}

QWidget* CProgramFrameDialogs::ActiveOwner() const
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : Frame();
}

IFrameQuestions& CProgramFrameDialogs::Questions()
{
    return m_services->questions ? *m_services->questions : m_messageBoxes;
}

std::optional<QString> CProgramFrameDialogs::AskMessage(MessageKind kind, ItemId item, const QString& initial)
{
    if (!m_services)
        return std::nullopt;
    CMessageDlg dialog(m_services->engine.Tree(), item, initial, kind, m_services->dialogs.Errors(), Frame());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Text();
}

std::optional<CNicknameAnswer> CProgramFrameDialogs::AskNickname(ItemId server)
{
    if (!m_services)
        return std::nullopt;
    CNicknameDlg dialog(m_services->engine.Tree(), server, true, m_services->settings.nickList,
                        m_services->dialogs.Errors(), Frame());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return CNicknameAnswer{dialog.Nick(), dialog.Away()};
}

bool CProgramFrameDialogs::EditServerItem(ItemId server)
{
    if (!m_services)
        return false;
    CProgramFrameDialogServices& s = *m_services;
    CServerTree& tree = s.engine.Tree();
    QStringList macroSets;
    for (const auto& set : s.macros.Sets().Sets())
        macroSets.append(set.first);
    const CServerSheetContext context{tree,
                                      s.settings,
                                      s.dialogs.Errors(),
                                      s.beeper,
                                      s.paths.itemsFile,
                                      s.serverListFile,
                                      macroSets,
                                      SendThroughConnections(tree),
                                      &m_importRect};
    CServerItemSheet sheet(context, server, Frame());
    return sheet.exec() == QDialog::Accepted;
}

bool CProgramFrameDialogs::EditChannelItem(ItemId server, ItemId, CChannelItem& record, QStringList* names)
{
    if (!m_services)
        return false;
    CChannelDlg dialog(CChannelDialogContext{m_services->engine.Tree(), m_services->dialogs.Errors(), &m_importRect},
                       server, record, Frame());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (names)
        *names = dialog.Names();
    return true;
}

std::optional<QString> CProgramFrameDialogs::AskChannelModes(ItemId channel, const QString& modes)
{
    if (!m_services)
        return std::nullopt;
    CModeDlg dialog(m_services->engine.Tree(), channel, modes, m_services->dialogs.Errors(), Frame());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Result();
}

std::optional<QString> CProgramFrameDialogs::EditMultiline(ItemId item, const QString& text)
{
    if (!m_services)
        return std::nullopt;
    CProgramFrameDialogServices& s = *m_services;
    const CServerTree& tree = s.engine.Tree();
    const CChannelItem* channel = tree.Records().FindChannelItem(item);
    const QString name = channel ? channel->name : tree.GetItemText(item);
    CMultilineDlg dialog(item, name, text, true, s.settings.misc, s.settings.textEditorLayout, s.paths.windowFile,
                         nullptr, ActiveOwner());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Text();
}

std::optional<QString> CProgramFrameDialogs::AskFileToSend()
{
    if (!m_services)
        return std::nullopt;
    // "*" rather than "*.*": here a file need not have a dot in its name.
    const QString path =
        QFileDialog::getOpenFileName(ActiveOwner(), QString(), QString(), QStringLiteral("All files (*)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

bool CProgramFrameDialogs::RunSettingsSheet()
{
    if (!m_services)
        return false;
    CProgramFrameDialogServices& s = *m_services;
    CDialogFolderPicker folders;
    std::unique_ptr<CHostPluginButtons> plugins;
    if (s.plugins)
        plugins = std::make_unique<CHostPluginButtons>(*s.plugins);
    CThemePageServices themeServices{s.theme,     s.paths,  s.settings.logView, m_pickers,
                                     Questions(), s.beeper, s.urlOpener};
    CSettingsSheetContext context{s.settings, s.paths.generalFile, s.paths.soundFolder,
                                  CPageServices{s.dialogs.Errors(), s.beeper, folders}, s.sounds};
    context.plugins = plugins.get();
    context.extraPages = MakeThemeSheetPages(themeServices);
    context.writeExtraSections = [&s] { SaveTheme(s.paths.generalFile, s.theme); };
    return ::RunSettingsSheet(context, Frame());
}

void CProgramFrameDialogs::ShowAbout()
{
    if (!m_services)
        return;
    CAboutDlg dialog(m_services->urlOpener, m_services->beeper, ActiveOwner());
    dialog.exec();
}

void CProgramFrameDialogs::ShowPublicChannelList(ItemId server)
{
    if (m_services)
        m_services->dialogs.Network().OpenChannelListDialog(server);
}

void CProgramFrameDialogs::ShowMaskList(ItemId channel, int kind)
{
    if (m_services)
        m_services->dialogs.Network().OpenModeMaskDialog(channel, kind);
}

void CProgramFrameDialogs::ShowGroup(int group, ItemId target, const QString& masks)
{
    if (!m_groups)
        return;
    CGroupDlg* dialog = m_groups->OpenGroupDlg(group);
    if (!dialog)
        return;
    m_openGroups[static_cast<size_t>(group)] = dialog;
    if (target != kNoItem || !masks.isEmpty())
        dialog->SelectTarget(target, masks);
}

void CProgramFrameDialogs::ShowPopupMenuEditor()
{
    if (m_macroWindows)
        m_macroWindows->ShowPopupMenuEditor();
}

void CProgramFrameDialogs::ShowMacroSelector()
{
    if (m_macroWindows)
        m_macroWindows->ShowMacroWindow();
}
