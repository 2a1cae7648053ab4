/*
 * Reads a roster file into its names, each with its line number. It refuses paths that are not
 * regular files or bytes that are not text, and tells from the encoding what gender imported
 * students get.
 */
#include "RosterFile.h"

#include "platform/base/RegularFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>

std::optional<RosterFile> RosterFile::read(const QString &path, QString *error)
{
    // The message is stored only when the caller asked for it; every refusal yields no roster.
    const auto refuse = [error](const QString &text) -> std::optional<RosterFile> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    // A folder or a pipe chosen by mistake would block the read or give nothing sensible.
    if (!RegularFile::exists(path))
        return refuse(cannotOpenText());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(cannotOpenText());
    const QByteArray bytes = file.readAll();
    // Names the file does not hold are never stored.
    if (!TextCodec::isText(bytes))
        return refuse(notTextText(path));
    return parse(bytes);
}

QString RosterFile::cannotOpenText()
{
    return QStringLiteral("打不开学名册,请检查是否已打开此文档，如打开，则需关闭");
}

QString RosterFile::notTextText(const QString &path)
{
    return QStringLiteral("学名册不是文本文件，或者不是本程序能读的编码"
                          "（UTF-8、ANSI（GBK、GB18030）、Unicode 或 Unicode big endian），"
                          "没有导入任何内容。请用记事本打开它，另存为 UTF-8 后再导入。\n文件：%1")
        .arg(QDir::toNativeSeparators(path));
}

bool RosterFile::isBlank(const QString &line)
{
    // An empty line is blank too, since all_of holds over no characters.
    return std::all_of(line.cbegin(), line.cend(),
                       [](QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); });
}

RosterFile RosterFile::parse(const QByteArray &bytes)
{
    RosterFile roster;
    // Detected once and kept, because gender() later depends on it.
    roster.encoding = TextCodec::detect(bytes);
    int lineNumber = 0;
    for (const QString &line : TextCodec::splitLines(TextCodec::decode(bytes, roster.encoding))) {
        // Every line is counted, blank ones included. For example, "张三", "", "李四" gives the names
        // [张三, 李四] with the lines [1, 3].
        ++lineNumber;
        if (!isBlank(line)) {
            roster.names << line;
            roster.lines << lineNumber;
        }
    }
    return roster;
}

std::optional<QString> RosterFile::gender() const
{
    // A unit size of 2 means UTF-16 in either byte order.
    if (TextCodec::unitSize(encoding) == 2)
        return QStringLiteral("男");
    return std::nullopt;
}
