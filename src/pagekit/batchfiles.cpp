/*
 * Builds a page run's copy and delete shell scripts in memory and writes them beside the page.
 * start_batch_files draws a free name for each script and writes its head at once. add_copy_line
 * and add_delete_line append quoted lines and mark the script due. write_batch_files then rewrites
 * each due script whole and flushes it to disk. The Script bytes and due flags are the state these
 * calls share, and a script whose path is empty counts as not started, so start_batch_files must
 * come first. Each write is atomic, runs beside the window's thread, and is followed by setting
 * the owner's read and execute bits.
 */
#include "pagekit/batchfiles.h"

#include "settings/program.h"

#include "platform/events.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/randomnames.h"

#include <QFile>
#include <QFileInfo>


namespace mosaicon {

namespace {

// Any C0 control code or DEL counts, so a tab or line break anywhere in a name rules the whole
// path out.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

// A comment line may show the page's path, but a line break in it would
// turn the rest of the path into a command.
QByteArray commentSafe(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    }
    return text.toUtf8();
}

// Inside single quotes the shell expands nothing, and an embedded quote becomes '\'' (close,
// escaped quote, reopen), so it's turns into 'it'\''s'.
QByteArray quoted(const QString& path)
{
    QByteArray bytes = QFile::encodeName(path);
    bytes.replace('\'', "'\\''");
    return '\'' + bytes + '\'';
}

const QByteArray skippedLine = "# skipped: a file name with control characters\n";

QByteArray copyLine(const QString& path)
{
    if (hasControlCharacter(path))
        return skippedLine;
    // The destination is the script's first argument. ${1:?} makes the shell stop with an error
    // when it is missing or empty, the trailing slash lets cp accept only a folder, and -- keeps a
    // path that starts with a dash from being read as an option.
    return "cp -- " + quoted(path) + " \"${1:?}\"/\n";
}

QByteArray deleteLine(const QString& path)
{
    if (hasControlCharacter(path))
        return skippedLine;
    return "rm -f -- " + quoted(path) + '\n';
}

QByteArray head(const QString& page_path, const char* purpose1, const char* purpose2, int stars)
{
    QByteArray bytes = "#!/bin/sh\n";
    bytes += "# This batch file contains the file names associated with\n";
    bytes += "# the html file '" + commentSafe(page_path) + "'.\n";
    bytes += "#\n";
    bytes += QByteArray("# ") + purpose1 + '\n';
    bytes += QByteArray("# ") + purpose2 + '\n';
    bytes += "# " + QByteArray(stars, '*') + '\n';
    return bytes;
}

// The scripts are run by hand: the owner needs to read and run them.
void makeExecutable(const QString& path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::ReadUser |
                                    QFile::ExeOwner | QFile::ExeUser);
}

// Sets the executable bits only after a successful write; on failure, error names the script kind,
// its path and the reason.
bool writeScript(const QString& path, const QByteArray& bytes, const char* what,
                 platform::Flush flush, QString* error)
{
    QString reason;
    bool written = false;
    // Beside the window's thread, so a busy disk never holds the window up.
    platform::runAnswering(
        [&] { written = platform::writeFileAtomically(path, bytes, &reason, flush); });
    if (!written) {
        if (error)
            *error = QStringLiteral("The %1 script %2 could not be written: %3")
                         .arg(QLatin1String(what), path, reason);
        return false;
    }
    makeExecutable(path);
    return true;
}

bool notStarted(const QString& path, const char* what, QString* error)
{
    if (!path.isEmpty())
        return false;
    if (error)
        *error = QStringLiteral("No %1 script has been started.").arg(QLatin1String(what));
    return true;
}

// The head is written at once, so the name is the script's from the start
// and a folder that cannot take it is told before any work; the lines follow
// in one write when the script is written.
bool startScript(BatchScripts::Script& script, QString& stored_path, const QString& directory,
                 const char* prefix, const QByteArray& bytes, const char* what, QString* error)
{
    // The bytes are kept even if no name can be drawn, so the in-memory script always starts from
    // its head.
    script = {bytes, false};
    const std::optional<QString> path =
        platform::draw_free_name(directory, QLatin1String(prefix), 5, 0, 99999, QStringLiteral("sh"), error);
    if (!path) {
        // An empty path marks the script as not started: later add calls fail and finishScript
        // skips it.
        stored_path.clear();
        return false;
    }
    stored_path = *path;
    // Flushed only to the cache here, because write_batch_files writes the script again and
    // flushes it to disk.
    if (writeScript(*path, bytes, what, platform::Flush::ToCache, error))
        return true;
    // Tried again when the script is written.
    script.due = true;
    return false;
}

bool finishScript(BatchScripts::Script& script, const QString& path, const char* what,
                  QString* error)
{
    // Counts as success when the file already matches the bytes, or when no name was drawn, which
    // start_batch_files has already reported.
    if (!script.due || path.isEmpty())
        return true;
    if (!writeScript(path, script.bytes, what, platform::Flush::ToDisk, error))
        return false;
    // Cleared only after a successful write, so a failed write is attempted again by the next
    // call.
    script.due = false;
    return true;
}

} // namespace

bool BatchScripts::start_batch_files(const QString& page_path, QString* error)
{
    if (!settings().create_batch_files)
        return true;

    // The page's own copy line sits in the head, so the set starts with it and add_copy_line never
    // repeats it.
    m_copied = {page_path};
    m_page = page_path;
    const QString directory = platform::split_path(page_path).directory;

    // Both scripts are started even if the first one fails; when both fail, the copy script's
    // reason is the one reported.
    QString copyError;
    const bool copyOk =
        startScript(m_copyScript, copy_batch_path, directory, "cpy",
                    head(page_path, "Supply the target directory on the command line to copy",
                         "the files to a specified directory.", 55) +
                        copyLine(page_path) + '\n',
                    "copy", &copyError);
    QString delError;
    const bool delOk =
        startScript(m_deleteScript, del_batch_path, directory, "del",
                    head(page_path, "The files below are the HTML files generated for the full",
                         "size images that are displayed from the thumbnail links.", 57) +
                        deleteLine(page_path) + '\n',
                    "delete", &delError);

    if (error && !(copyOk && delOk))
        *error = copyOk ? delError : copyError;
    return copyOk && delOk;
}

bool BatchScripts::add_copy_line(const QString& file_path, QString* error)
{
    // Each path is copied at most once, so a file used twice gets one line; delete lines have no
    // such check.
    if (!settings().create_batch_files || m_copied.contains(file_path))
        return true;
    if (notStarted(copy_batch_path, "copy", error))
        return false;
    m_copyScript.bytes += copyLine(file_path);
    m_copyScript.due = true;
    m_copied.insert(file_path);
    return true;
}

bool BatchScripts::add_delete_line(const QString& file_path, QString* error)
{
    if (!settings().create_batch_files)
        return true;
    if (notStarted(del_batch_path, "delete", error))
        return false;
    m_deleteScript.bytes += deleteLine(file_path);
    m_deleteScript.due = true;
    return true;
}

bool BatchScripts::write_batch_files(QString* error)
{
    QString copyError;
    const bool copyOk = finishScript(m_copyScript, copy_batch_path, "copy", &copyError);
    QString delError;
    const bool delOk = finishScript(m_deleteScript, del_batch_path, "delete", &delError);
    if (error && !(copyOk && delOk))
        *error = copyOk ? delError : copyError;
    return copyOk && delOk;
}

void seed_batch_file_names(quint32 seed)
{
    platform::seed_random_names(seed, false);
}

} // namespace mosaicon
