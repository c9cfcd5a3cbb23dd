#pragma once

#include <QStringList>

class QWidget;

namespace korrimo::test {

// The labels, buttons and check boxes of `window` whose one-line caption is
// wider, in the control's own font, than the room the style gives it, as
// "name "caption": needs N px, has M px". Word-wrapped labels and empty
// captions are left out.
QStringList CaptionsThatDoNotFit(const QWidget& window);

}  // namespace korrimo::test
