// A preview's output: the job's documents kept in a recording, printed nowhere.
#include <memory>
#include <utility>

#include "platform/recording.h"
#include "printing/outputs.h"

namespace tp {

namespace {

// A preview's job: the documents are kept, for the device the target has, and go nowhere.
class RecordOutput : public PrintOutput {
public:
  explicit RecordOutput(std::unique_ptr<PrintOutput> target) : target_(std::move(target)) {}
  void describe() override {
    if (recording_) return;
    target_->describe();
    device = target_->device;
    recording_ = std::make_shared<TJobRecording>(device);
  }
  bool document(const std::vector<CanvasOp>& ops, const QString& title,
                const std::vector<OutlineEntry>& outline) override {
    recording_->add(ops, title, outline);
    return true;
  }
  void finish() override {}
  std::shared_ptr<TJobRecording> recording() const override { return recording_; }

private:
  std::unique_ptr<PrintOutput> target_;
  std::shared_ptr<TJobRecording> recording_;
};

}  // namespace

std::unique_ptr<PrintOutput> recordingOutput(std::unique_ptr<PrintOutput> target) {
  return std::make_unique<RecordOutput>(std::move(target));
}

}  // namespace tp
