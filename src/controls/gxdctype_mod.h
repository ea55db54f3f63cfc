#pragma once

#include <memory>

#include "data/combo/gxdc_loader.h"
#include "data/combo/list_control.h"

class QObject;
class QWidget;

namespace nuvrel {

// The kind of list control a loader drives, by the control's type: 1 QComboBox, 2 QListWidget,
// 3 GxValueList, 4 GxPairedList, 6 GxTextList, 0 anything else (and no control).
short GxDcControlKind(const QObject* control);

// The control as the loaders see it; nothing for a control of kind 0. A GxPairedListField
// answers as a secondary control. The control may be destroyed first: the result then does
// nothing.
std::unique_ptr<ListControl> listControlFor(QWidget* control);

// The loader's SourceControl and SecondaryControl, set from widgets.
void setSourceControl(GxDcLoader& loader, QWidget* control);
void setSecondaryControl(GxDcLoader& loader, QWidget* control);

}  // namespace nuvrel
