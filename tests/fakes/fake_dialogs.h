/*
 * Stands in for the dialogs in tests. Each call appends one line to `shown`: the title, a space
 * and one other argument. It returns whatever the test has put in the public fields.
 */
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "ports/dialogs.h"

namespace morvel::testing {

// Answers questions from a queue (No when empty) and records every text shown.
class FakeDialogs : public Dialogs {
public:
  void message(const std::string& text, const std::string& title) override {
    shown.push_back(title + " " + text);
  }
  // An empty queue answers No. Each answer is taken from the front and used once, so a test queues
  // its answers in the order the questions come.
  bool ask_yes_no(const std::string& text, const std::string& title) override {
    shown.push_back(title + " " + text);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  std::string pick_open_file(const std::string& title, const std::string& filter) override {
    shown.push_back(title + " " + filter);
    return picked_file;
  }
  // The title goes first in the record and the starting folder after it, the reverse of the
  // argument order.
  std::string pick_folder(const std::string& initial, const std::string& title) override {
    shown.push_back(title + " " + initial);
    return picked_folder;
  }

  std::deque<bool> answers;
  std::string picked_file;
  std::string picked_folder;
  std::vector<std::string> shown;
};

}  // namespace morvel::testing
