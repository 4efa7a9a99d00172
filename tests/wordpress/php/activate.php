<?php
// Makes a theme the site's active theme, as the Themes screen does, and puts
// the menu into its "top" location. Arguments: the site's folder, the
// theme's folder name, the menu's id. The theme that was active before is
// not loaded: a broken one must not keep the next from taking its place.
define( 'WP_INSTALLING', true );
require $argv[1] . '/wp-load.php';

$theme = wp_get_theme( $argv[2] );
if ( ! $theme->exists() || $theme->errors() ) {
	fwrite( STDERR, "theme {$argv[2]} is not usable\n" );
	exit( 1 );
}
switch_theme( $argv[2] );
set_theme_mod( 'nav_menu_locations', array( 'top' => (int) $argv[3] ) );
