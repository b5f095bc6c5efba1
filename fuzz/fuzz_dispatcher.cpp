// Feeds line sequences to the dispatcher as received lines of one server, through the test bed (the
// program's engine with recording services), optionally after a welcome and a join. After every line
// the tree stays sound: servers at the root, under them only channels, talks and DCC chats, each with
// its server as parent and a record in the registry. Every DCC file offer names one file inside the
// receive folder, or none.
//
// Input: a byte of options (set-up lines, which settings), then UTF-8 lines separated by LF.
#include "fuzz_support.h"

#include "dispatcher_test_bed.h"

#include "core/server_tree/item_kind.h"
#include "platform/path_combine.h"

#include <QCoreApplication>

#include <cstdint>

namespace {

constexpr int kMaxLines = 64;
const QString kReceiveFolder = QStringLiteral("/home/fuzz/Downloads");

void CheckTree(const CServerTree& tree)
{
    const CItemRegistry& records = tree.Records();
    std::size_t children = 0;
    for (ItemId server : tree.GetRootItems()) {
        Check(tree.Contains(server));
        Check(IsServerKind(tree.GetItemKind(server)));
        Check(tree.GetParentItem(server) == kTreeRoot);
        Check(tree.GetServerItem(server) == server);
        Check(records.FindServerItem(server) != nullptr);
        Check(records.FindChannelItem(server) == nullptr);
        for (ItemId child : tree.GetChildItems(server)) {
            Check(tree.Contains(child));
            const int kind = tree.GetItemKind(child);
            Check(IsChannelKind(kind) || IsTalkKind(kind) || IsDccChatKind(kind));
            Check(tree.GetParentItem(child) == server);
            Check(tree.GetServerItem(child) == server);
            Check(records.FindChannelItem(child) != nullptr);
            Check(records.FindServerItem(child) == nullptr);
            Check(tree.GetChildItems(child).empty());
            ++children;
        }
    }
    Check(records.ServerItemCount() == tree.GetRootItems().size());
    Check(records.ChannelItemCount() == children);
    const ItemId selected = tree.GetSelectedItem();
    Check(selected == kNoItem || tree.Contains(selected));
}

// One file name that stays inside the receive folder. An offer without a name ("DCC SEND", or an empty
// ":" local name) keeps an empty one, which names no file: the receiving side must turn it down.
void CheckFileName(const QString& name)
{
    if (name.isEmpty())
        return;
    Check(name != u"." && name != u"..");
    Check(!name.contains(u'/') && !name.contains(u'\\'));
    Check(PathInsideFolder(kReceiveFolder, name) == kReceiveFolder + u'/' + name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Kept to the end of the process, with what Qt keeps per thread (the default collator of the
    // sorts among it), so that none of that reads as a leak at exit.
    static QCoreApplication* application = new QCoreApplication(*argc, *argv);
    return application ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t options = input.Byte();
    const QString text = QString::fromUtf8(input.Rest());

    DispatcherTestBed bed;
    bed.settings.dccRecv.savePath = kReceiveFolder;
    bed.settings.dccRecv.actionOnRequest = (options >> 2) % 4;
    if (options & 0x10) {
        // Everyone may send files and invite.
        bed.settings.userGroups[3].policy = kPolicyAcceptDcc | kPolicyAcceptInvite;
        bed.settings.userGroups[3].masks = {QStringLiteral("*!*@*")};
    }
    if (options & 0x20)
        bed.settings.dccCtcp.blockCtcp = 0;
    if (options & 0x40)
        bed.tree.SetItemKind(bed.server, kKindServerConnecting);
    if (options & 1) {
        bed.Receive(QStringLiteral(":irc.example.net 001 me :Welcome to the network me!mine@my.host"));
        bed.Receive(QStringLiteral(":me!mine@my.host JOIN :#c"));
        bed.Receive(QStringLiteral(":irc.example.net 353 me = #c :@me +bob ann"));
        bed.Receive(QStringLiteral(":irc.example.net 366 me #c :End of /NAMES list."));
    }
    if (options & 2)
        bed.AddChannel(QStringLiteral("#pending"), kKindChannelJoinPending, QStringLiteral("key"), true);
    CheckTree(bed.tree);

    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size() && i < kMaxLines; ++i) {
        // As the connection hands lines on: without the CR before the LF, cut at the first NUL.
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        line.truncate(line.indexOf(QChar(0)) < 0 ? line.size() : line.indexOf(QChar(0)));
        bed.Receive(line);
        CheckTree(bed.tree);
        // Answer what the dispatcher asked in the meantime, as the dialogs would.
        for (auto& done : bed.ui.nicknameRequests)
            if (done)
                done(true, QStringLiteral("other"));
        bed.ui.nicknameRequests.clear();
        CheckTree(bed.tree);
    }

    for (const CDccFileOffer& offer : bed.dcc.offers) {
        CheckFileName(offer.localName);
        Check(offer.server == bed.server);
    }
    return 0;
}
