/*
 * Reads and edits INI files as lists of text lines. Each public call loads the whole file with
 * readLines(), finds the section header and then the key by index, and a change goes back through
 * writeLines(). Lines that are not touched keep their text and order, comments included. Nothing
 * is kept between calls, so each one sees the file as it is then.
 */
#include "platform/profile_strings.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "platform/ansi_text.h"

namespace nuvrel {

namespace {

struct ProfileLines {
    QStringList lines;
    QString lineEnd = QStringLiteral("\n");
};

// A file that cannot be opened reads as no lines, which is how a write comes to create a missing
// file.
ProfileLines readLines(const QString& hostFile) {
    ProfileLines result;
    QFile file(hostFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    const QString text = fromAnsi(file.readAll());
    // One CRLF anywhere decides for the whole file: writeLines() then ends every line that way.
    if (text.contains(QLatin1String("\r\n"))) {
        result.lineEnd = QStringLiteral("\r\n");
    }
    result.lines = text.split(QLatin1Char('\n'));
    for (QString& line : result.lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    // "a\nb\n" splits into "a", "b" and an empty piece; kept, that piece would add a blank line at
    // each write.
    if (!result.lines.isEmpty() && result.lines.back().isEmpty()) {
        result.lines.removeLast();
    }
    return result;
}

bool writeLines(const QString& hostFile, const ProfileLines& profile) {
    // QSaveFile replaces the old file only at commit(), which also reports an earlier failed
    // write.
    QSaveFile file(hostFile);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QString text;
    for (const QString& line : profile.lines) {
        text += line + profile.lineEnd;
    }
    file.write(toAnsi(text));
    return file.commit();
}

// Section name when the line is a section header.
std::optional<QString> sectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) {
        return std::nullopt;
    }
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // In "[Regional]" the bracket closes at index 9, so 8 characters are taken from index 1.
    // Without a closing bracket the rest of the line is the name.
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

bool isComment(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char(';'));
}

std::optional<QString> keyName(const QString& line) {
    if (isComment(line)) {
        return std::nullopt;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) {
        return std::nullopt;
    }
    return line.left(equals).trimmed();
}

QString valueOf(const QString& line) {
    // Only the first "=" divides, so "Path=a=b" has the value "a=b".
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A lone quote is a value of its own and stays. Blanks inside the quotes survive, since
    // trimming came before.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first) {
            value = value.mid(1, value.size() - 2);
        }
    }
    return value;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the section header line, or -1.
qsizetype findSection(const QStringList& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i]); name && sameName(*name, section)) {
            return i;
        }
    }
    return -1;
}

// One past the last line of the section that starts at header.
qsizetype sectionEnd(const QStringList& lines, qsizetype header) {
    // Starts below the header, which would otherwise end its own section at once.
    qsizetype end = header + 1;
    while (end < lines.size() && !sectionName(lines[end])) {
        ++end;
    }
    return end;
}

// The answer is an index into the whole list, not one counted from the header.
qsizetype findKey(const QStringList& lines, qsizetype header, const QString& key) {
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (const auto name = keyName(lines[i]); name && sameName(*name, key)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

QString readProfileString(const QString& hostFile, const QString& section, const QString& key,
                          const QString& defaultValue, int bufferSize) {
    if (bufferSize <= 0) {
        return {};
    }
    const ProfileLines profile = readLines(hostFile);
    QString value = defaultValue;
    if (const qsizetype header = findSection(profile.lines, section); header >= 0) {
        if (const qsizetype line = findKey(profile.lines, header, key); line >= 0) {
            value = valueOf(profile.lines[line]);
        }
    }
    // The default is cut as well: a bufferSize of 2048 leaves at most 2047 characters.
    return value.left(bufferSize - 1);
}

bool writeProfileString(const QString& hostFile, const QString& section, const QString& key,
                        const std::optional<QString>& value) {
    ProfileLines profile = readLines(hostFile);
    QStringList& lines = profile.lines;
    qsizetype header = findSection(lines, section);
    if (header < 0) {
        // A key in a missing section is already gone, so this succeeds without writing the file.
        if (!value) {
            return true;
        }
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        header = lines.size() - 1;
    }
    const qsizetype line = findKey(lines, header, key);
    if (!value) {
        if (line >= 0) {
            lines.removeAt(line);
        }
    } else if (line >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling and old quotes are
        // not kept.
        lines[line] = key + QLatin1Char('=') + *value;
    } else {
        // New keys go after the section's last key, before any blank lines that separate it.
        qsizetype insertAt = sectionEnd(lines, header);
        // With the header at 0, a key at 1 and a blank line at 2, the end is 3 and the new key
        // goes in at 2. The bound keeps it below the header.
        while (insertAt > header + 1 && lines[insertAt - 1].trimmed().isEmpty()) {
            --insertAt;
        }
        lines.insert(insertAt, key + QLatin1Char('=') + *value);
    }
    return writeLines(hostFile, profile);
}

bool deleteProfileSection(const QString& hostFile, const QString& section) {
    ProfileLines profile = readLines(hostFile);
    const qsizetype header = findSection(profile.lines, section);
    if (header < 0) {
        return true;
    }
    // The count takes in the header and everything up to the next one: header 4 and end 7 remove
    // three lines.
    profile.lines.remove(header, sectionEnd(profile.lines, header) - header);
    return writeLines(hostFile, profile);
}

}  // namespace nuvrel
