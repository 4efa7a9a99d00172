<?php
/*
 * Plugin Name: Quillo test guard
 * Description: What every theme on the test site runs with: no way out, and
 * the theme features that the snippets under test expect of a theme.
 */

// The site lives in a network namespace with only the loopback; WordPress's
// own HTTP calls get their answer at once instead of a failed connection,
// and the test learns which calls were made.
add_filter(
	'pre_http_request',
	function ( $response, $args, $url ) {
		file_put_contents( QUILLO_HTTP_LOG, $args['method'] . ' ' . $url . "\n", FILE_APPEND );
		return new WP_Error( 'http_request_failed', 'The test site makes no requests: ' . $url );
	},
	0,
	3
);

add_action(
	'after_setup_theme',
	function () {
		add_theme_support( 'title-tag' );
		add_theme_support( 'automatic-feed-links' );
		add_theme_support( 'post-thumbnails' );
		register_nav_menus( array( 'top' => 'Top' ) );
	}
);
