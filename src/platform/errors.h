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

}  // namespace tp
