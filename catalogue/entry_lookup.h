// Finding the one entry a user names, by its number or by its caption, for
// every caller that takes a name from outside: the command line, and
// whatever else opens an entry by name. A name that fits no entry, or
// several, comes back with the reason and the entries to offer instead; the
// caller words them. No widgets here.
#pragma once

#include "catalogue/catalogue.h"

#include <QStringView>

#include <vector>

namespace quillo {

struct EntryLookup {
    enum class Miss {
        None,             // entry is the one named
        Blank,            // nothing but spaces was given
        NumberOutOfRange, // a number, but no entry has it
        NoCaption,        // no caption is it or holds it
        SeveralCaptions,  // more than one caption holds it
    };

    const SnippetEntry *entry = nullptr; // the entry named; nullptr on a miss
    Miss miss = Miss::None;
    // What to offer instead, in number order. NumberOutOfRange: the first or
    // the last entry, whichever is nearer; NoCaption: the entry whose
    // caption is a letter or two away, or none; SeveralCaptions: every entry
    // whose caption holds the name.
    std::vector<const SnippetEntry *> candidates;
};

// The entry that `given` names, spaces around it ignored: a whole number
// (a sign and leading zeros allowed) is an entry's number; anything else is
// a whole caption, else a part of exactly one caption, case ignored either
// way.
EntryLookup lookUpEntry(QStringView given);

} // namespace quillo
