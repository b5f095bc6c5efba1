#include "app/local_command/local_command_codec.h"

#include "platform/code_page.h"
#include "platform/text_cut.h"

#include <QtEndian>

namespace {

void AppendU32(QByteArray& bytes, std::uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

} // namespace

ELocalCommandDecode DecodeLocalCommand(QByteArrayView bytes, CLocalCommand& command, qsizetype& used)
{
    if (bytes.size() < kLocalCommandHeadBytes)
        return ELocalCommandDecode::NeedMore;
    const auto server = qFromLittleEndian<std::uint32_t>(bytes.data());
    const auto length = qFromLittleEndian<std::uint32_t>(bytes.data() + 4);
    if (length > static_cast<std::uint32_t>(kLocalCommandMaxBytes - kLocalCommandHeadBytes))
        return ELocalCommandDecode::Refused;
    const qsizetype total = kLocalCommandHeadBytes + static_cast<qsizetype>(length);
    if (bytes.size() < total)
        return ELocalCommandDecode::NeedMore;
    const QByteArrayView text = bytes.sliced(kLocalCommandHeadBytes, length);
    if (!IsValidUtf8(text))
        return ELocalCommandDecode::Refused;
    command.server = server;
    command.line = FirstLineOf(QString::fromUtf8(text)).toString();
    used = total;
    return ELocalCommandDecode::Complete;
}

QByteArray EncodeLocalCommand(ItemId server, const QString& line)
{
    const QByteArray text = line.toUtf8();
    QByteArray bytes;
    AppendU32(bytes, server);
    AppendU32(bytes, static_cast<std::uint32_t>(text.size()));
    bytes.append(text);
    return bytes;
}

QByteArray EncodeLocalCommandReply(bool sent)
{
    QByteArray bytes;
    AppendU32(bytes, sent ? 1u : 0u);
    return bytes;
}
