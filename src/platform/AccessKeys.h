#pragma once
// Access keys for the items of a menu whose captions are not known beforehand (file and page
// names): each caption keeps its words and gets "&" before a character no item above it has
// taken, so Alt and one key reach every item while keys last.
#include <QStringList>

namespace AccessKeys {

// The captions as menu texts, in order: "&" goes before the first letter or digit of a word
// whose key is still free, else before any free letter or digit; a caption with none free gets
// no key. A "&" of the caption's own is doubled, so it shows as written.
QStringList Given(const QStringList &captions);

}  // namespace AccessKeys
