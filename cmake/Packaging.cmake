# cpack -G DEB (or scripts/package.sh): a Debian package of the installed
# files, its dependencies taken from the shared libraries the programs use.
set(CPACK_PACKAGE_NAME velkaro)
set(CPACK_PACKAGE_VENDOR "Velkaro developers")
set(CPACK_PACKAGE_CONTACT "Velkaro developers <velkaro@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch file renamer with MP3 tag support")
set(CPACK_PACKAGE_DESCRIPTION
    "Velkaro gathers files into one list and renames them by rules: numbering, replacing or
deleting a text, inserting a text, letter case, or names built from the ID3 tags of MP3
files. New names are previewed as they are typed, no file is ever overwritten, and the
last run can be undone. A tag window edits ID3v1 and ID3v2 tags; velkaro-cli runs the
same rules and tag operations from scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ICU is loaded when a name needs its collator, not linked, so the shared
# libraries do not name it.
find_package(ICU REQUIRED COMPONENTS uc i18n)
string(REGEX MATCH "^[0-9]+" icu_major "${ICU_VERSION}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libicu${icu_major}")
# The window's Chinese buttons come from Qt's translations; its texts need a
# font with Chinese characters.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk | fonts-wqy-microhei | fonts-arphic-ukai")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
include(CPack)
