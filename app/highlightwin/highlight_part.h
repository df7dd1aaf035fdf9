// The window part of the program colours and the error mark:
// - TFX's page coloured by the tokenizer, switched by "プログラムの色分け
//   表示" in the text menu and by HlgtON in KRO.INI's "[Highlight]" section,
//   which also holds the colours;
// - the failing character of an error report marked in the text until the
//   text is edited or the next run starts; Ctrl+J ("エラー位置へ移動") and a
//   click on the report line in the picture box put the caret before it,
//   loading its page.
#pragma once

namespace zevra {

class FMain;

void installHighlight(FMain& window);

}  // namespace zevra
