/*
 * Queries and edits for the path list, keeping entries and selected flags at the same indexes;
 * each insert or removal touches both, and the current index is shifted or cleared so it never
 * names another entry.
 */
#include "viewer/pathlist.h"

#include "pagekit/imagelists.h"

namespace mosaicon::viewer {

QString PathList::text() const
{
    return current >= 0 && current < entries.size() ? entries.at(current) : QString();
}

bool PathList::hasSelection() const
{
    return selected.contains(true);
}

bool PathList::currentSelected() const
{
    return current >= 0 && current < selected.size() && selected.at(current);
}

int PathList::add(const QString& path)
{
    const int at = int(image_path_insert_index(entries, path));
    entries.insert(at, path);
    selected.insert(at, false);
    // An insert at or before the current entry moves it down one: current 2 with an insert at 1
    // becomes 3.
    if (current >= at)
        ++current;
    return at;
}

void PathList::removeAt(int index)
{
    entries.removeAt(index);
    selected.removeAt(index);
    // Cleared rather than adjusted, even when another entry was removed.
    current = -1;
}

void PathList::clear()
{
    entries.clear();
    selected.clear();
    current = -1;
}

void PathList::setEntries(const QStringList& paths)
{
    // One sort: the same order as adding each, without a long list's many inserts.
    entries = paths;
    sort_image_paths(entries);
    selected = QList<bool>(entries.size(), false);
    current = -1;
}

} // namespace mosaicon::viewer
