/*
 * Plans and makes copies of pictures in a target folder for a page run. prepare_copy picks a copy
 * name the run has not taken yet and carries the picture's associated text and title over to the
 * copy. name_reduced_copy may name a smaller picture beside the copy. copy_job_image later does
 * the copy and records any failure in the job. The taken set, which both naming calls extend, is
 * what keeps every name in the folder distinct.
 */
#include "pagekit/imagecopies.h"

#include "pagekit/thumbnails.h"

#include "settings/program.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/profilefile.h"
#include "platform/ui.h"

#include <atomic>

namespace mosaicon {

// True only on Yes; for Thumbnail the question speaks of thumbnail files.
bool confirm_place(ConversionKind kind, const QString& where)
{
    const QString question =
        QStringLiteral("The new JPG %1file(s) will be created in the %2.  Is this what you want?")
            .arg(kind == ConversionKind::Thumbnail ? QStringLiteral("thumbnail ") : QString(), where);
    return platform::msgbox(question, platform::MsgBox::YesNo + platform::MsgBox::Question,
                            program().product_title) == platform::MsgBox::Yes;
}

QString distinct_name(const QString& name, const QSet<QString>& taken)
{
    if (!taken.contains(name))
        return name;
    // Splits at the last dot, so a name without a dot gets its number at the end. For a short
    // name, photo.jpg with photo_2.jpg also taken gives photo_3.jpg.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    for (int n = 2;; ++n) {
        // A name of the most the file system holds leaves its stem shorter for the number.
        const QString candidate = name_within_limit(base, QStringLiteral("_%1%2").arg(n).arg(ext));
        if (!taken.contains(candidate))
            return candidate;
    }
}

ImageJob prepare_copy(const QString& source, const QString& folder, QSet<QString>& taken)
{
    platform::ProfileFile& ini = settingsFile();
    const QString name = platform::split_file_path(source).file_name;
    const QString copyName = distinct_name(name, taken);
    taken.insert(copyName);

    ImageJob job;
    job.source = source;
    job.copy = platform::joinPath(folder, copyName);
    // A source that does not exist is not copied, and copy_job_image then succeeds without copying
    // anything.
    job.copyFirst = platform::file_exists(source);
    // The text file is carried over only if it exists; the title is carried over whenever it is
    // set. Both are keyed by the copy's full path.
    const QString text = ini.get(QStringLiteral("Associated Text"), source);
    if (!text.isEmpty() && platform::file_exists(text))
        ini.put(QStringLiteral("Associated Text"), job.copy, text);
    const QString title = ini.get(QStringLiteral("Associated Text Title"), source);
    if (!title.isEmpty())
        ini.put(QStringLiteral("Associated Text Title"), job.copy, title);
    return job;
}

void name_reduced_copy(ImageJob& job, const QString& folder, QSet<QString>& taken)
{
    const QString copyName = platform::split_file_path(job.copy).file_name;
    QString thumbName = thumbnail_file_name(copyName, ThumbnailRule::PageRun, job.source);
    // Nothing made from a picture replaces that picture: such an image
    // serves as its own smaller picture.
    if (thumbName == copyName)
        return;
    // Made distinct in the same set, so it cannot collide with another copy or another reduced
    // picture.
    thumbName = distinct_name(thumbName, taken);
    const QString thumb = platform::joinPath(folder, thumbName);
    // A name that would be the source or the copy itself is dropped and not reserved.
    if (platform::isSameFile(thumb, job.source) || platform::isSameFile(thumb, job.copy))
        return;
    taken.insert(thumbName);
    job.thumb = thumb;
}

namespace {

std::atomic<CopyWatcher> copyWatcher{nullptr};

} // namespace

void set_copy_watcher(CopyWatcher watcher)
{
    // The release store pairs with the acquire load in copy_job_image, so the watcher set on one
    // thread is seen by any thread that copies.
    copyWatcher.store(watcher, std::memory_order_release);
}

bool copy_job_image(ImageJob& job)
{
    // The watcher hears about each source before the copy, even when nothing will be copied.
    if (const CopyWatcher watcher = copyWatcher.load(std::memory_order_acquire))
        watcher(job.source);
    QString error;
    if (!job.copyFirst ||
        platform::copyFile(job.source, job.copy, &error, platform::Flush::ToCache))
        return true;
    // The reason stays in the job for the caller to report; nothing is shown here.
    job.writeError = QStringLiteral("The picture %1 could not be copied to %2: %3")
                         .arg(job.source, job.copy, error);
    return false;
}

} // namespace mosaicon
