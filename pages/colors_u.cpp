#include "pages/colors_u.h"

#include <QLayout>
#include <QMenu>

#include "pages/csscode.h"
#include "widgets/errorreport.h"
#include "widgets/statusfeedback.h"

TColorCodes* ColorCodes = nullptr;

TColorCodes::TColorCodes(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setupUi(this);
  move(615, 232);
  layout()->activate();  // the view has its place before the window is first shown
  CMemo->SetStyles(&CodeStyles1);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->addAction(MenuItem1);
  CMemo->SetPopupMenu(PopupMenu1);
  BindHandler(MenuItem1, &QAction::triggered, this, &TColorCodes::CMemoClick);
  connect(CMemo, &TCodeView::SelectionCopied, this, [this] {
    if (Status) Status->ShowCopiedCode();
  });
  // The CSS window's view refers to this window's style table, whichever window comes first.
  if (CSSForm) CSSForm->CodeMemo->SetStyles(&CodeStyles1);
}

TColorCodes::~TColorCodes() {
  if (CSSForm && CSSForm->CodeMemo->Styles() == &CodeStyles1) CSSForm->CodeMemo->SetStyles(nullptr);
  if (ColorCodes == this) ColorCodes = nullptr;
}

void TColorCodes::CMemoClick() { CMemo->CopySelection(); }
