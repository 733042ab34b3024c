# Sourced by whatever starts a sanitized program: LeakSanitizer reads the
# project's suppressions, after any options of the user's own. The path is
# quoted, since the sanitizers split their options at spaces and colons.
lsan_suppressions="suppressions='$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp'"
case "${LSAN_OPTIONS:-}" in
  *"$lsan_suppressions") ;; # already set by the script that started this one
  *) export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}$lsan_suppressions" ;;
esac
unset lsan_suppressions
