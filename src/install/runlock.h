#pragma once
// While a loading run or an installation lets messages run, the folder browser, the tabs,
// Preview, Install and the move buttons are locked; Cancel stays live. Each control gets
// back the state it had (the run then sets the buttons as its last steps say).
#include <vector>

#include "mainform/mainform.h"

class TfrmMain::RunLock {
public:
  explicit RunLock(TfrmMain* form);
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

private:
  TfrmMain* form_;
  std::vector<QWidget*> locked_;
  std::vector<bool> wasEnabled_;
};
