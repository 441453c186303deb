#pragma once
#include <QString>
#include <exception>
#include <string>

namespace tp {

// The one kind of error the program raises; its message goes to the standard error box.
class Exception : public std::exception {
public:
  explicit Exception(QString message) : msg_(std::move(message)), utf8_(msg_.toStdString()) {}
  const QString& message() const { return msg_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

private:
  QString msg_;
  std::string utf8_;
};

// The message of the error being handled (inside a catch): an Exception's own, another
// error's text, or "Unknown error".
inline QString currentErrorMessage() {
  try {
    throw;
  } catch (const Exception& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace tp
