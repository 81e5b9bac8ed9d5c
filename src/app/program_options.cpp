/*
 * Takes exactly one argument as an option: --version or --help/-h prints its text to out and
 * returns exit code 0. Any other argument list, including two or more arguments, is left as paths.
 */
#include "app/program_options.h"

#include "app/help.h"

namespace velkaro {

std::optional<int> HandleProgramOptions(const std::vector<std::string>& args, const std::string& runDirectory,
                                        std::ostream& out) {
  if (args.size() != 1) return std::nullopt;
  if (args[0] == "--version") {
    out << "Velkaro " << VELKARO_VERSION << "\n";
    return 0;
  }
  if (args[0] != "--help" && args[0] != "-h") return std::nullopt;
  // An empty result from FindHelpPage is printed as 没有找到.
  std::string page = FindHelpPage(runDirectory);
  out << "用法：velkaro [文件或文件夹...]\n"
         "启动批量更名窗口；给出的文件和文件夹先放进列表（文件夹加入其中的文件）。\n"
         "命令行工具：velkaro-cli --help\n"
      << "帮助页面：" << (page.empty() ? std::string("没有找到") : page) << "\n";
  return 0;
}

}  // namespace velkaro
