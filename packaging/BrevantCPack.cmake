# The Debian package of Brevant, made by "cpack -G DEB" in the build folder
# (scripts/check-package.sh builds and checks it): brevant_<version>-1_<arch>.deb
# installing into /usr, its dependencies found by dpkg-shlibdeps from the
# programs, the programs stripped.
set(CPACK_PACKAGE_NAME brevant)
set(CPACK_PACKAGE_VENDOR "The Brevant developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-group significance tests from summary statistics")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(BREVANT_MAINTAINER "The Brevant developers <brevant@example.org>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BREVANT_MAINTAINER}")
# Debian revision 1 of the upstream version: the changelog is then
# changelog.Debian.gz, as Debian names it for packages of an upstream release.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The extended description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Brevant is a small desktop calculator for researchers who hold only
summary statistics. Type means, standard deviations, variances,
correlations, proportions, coefficient alphas or areas under ROC curves
with their sample sizes and read the degrees of freedom, the test
statistic and its probability, for six families of two-group tests
(Student's t, F, Pitman's t, Fisher's z, Williams's t, Feldt's F and t,
Hanley and McNeil's z).

brevant-calc runs the same calculations on the command line, one test at
a time or a CSV file of many, with JSON output and details (exact p
values, effect sizes with confidence intervals, an APA report line).")

include(CPack)
