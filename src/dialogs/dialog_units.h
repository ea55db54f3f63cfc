#pragma once

#include <Qt>

class QWidget;

namespace nuvrel {

// The dialogs are designed in twips at 96 dpi (15 twips a pixel); on a screen of more logical
// dots per inch they grow with it.
int twipsToPixels(int twips, const QWidget* widget, Qt::Orientation orientation);

}  // namespace nuvrel
